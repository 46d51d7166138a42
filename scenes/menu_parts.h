// The pieces of the menu scene, each built and wired into the controller.
#pragma once

namespace ps {

class GameObject;
class Menu;
class Runtime;
class UiBuilder;
class VideoPopUp;

// The camera, the stage with the default car and the showroom models, the music.
void BuildMenuWorld(Runtime& rt, Menu& menu);
// The title and its five buttons, the coin counter and the back button.
void BuildMainScreen(UiBuilder& ui, GameObject& canvas, Menu& menu);
void BuildSettingsPanel(UiBuilder& ui, GameObject& canvas, Menu& menu);
void BuildShopPage(UiBuilder& ui, GameObject& canvas, Menu& menu);
void BuildLevelList(UiBuilder& ui, GameObject& canvas, Menu& menu);
// The watch control opens `offer`, which starts the video unlock.
void BuildShowroom(UiBuilder& ui, GameObject& canvas, Menu& menu, VideoPopUp& offer);
// The exit page and the loading page, above every screen.
void BuildMenuOverlays(UiBuilder& ui, GameObject& canvas, Menu& menu);

}  // namespace ps
