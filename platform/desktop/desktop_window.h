// The desktop window: an SDL window with a GL context, and its events fed
// to the game as a phone's would be. Keys and pads press the on-screen
// controls by name (see input_bindings.h), the mouse presses the UI under
// it in canvas units, focus and quit reach the runtime.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/letterbox.h"
#include "platform/desktop/control_input.h"
#include "platform/desktop/input_bindings.h"

struct SDL_Window;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;
typedef void* SDL_GLContext;
union SDL_Event;

namespace ps {

class Runtime;

class DesktopWindow {
 public:
  struct Config {
    std::string title = "ParkShift";
    int width = 1280, height = 720;
    bool vsync = true;
  };
  // Null with `error` set when there is no display or no GL 3.3 / GLES 3.
  static std::unique_ptr<DesktopWindow> Open(const Config& config, InputBindings bindings,
                                             std::string* error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Feeds every waiting event to the game, then the pointer and the tilt.
  void PumpEvents(Runtime& rt);
  void Swap();
  void ToggleFullscreen();
  // A finished frame's time: the raster threads' placement is tried both
  // ways on the first frames and settled by it (raster_trial.h).
  void FrameDone(double frameMs);
  // "pinned", "free" or "trying": how the raster threads are placed now.
  const char* rasterPlacement() const;

  bool gles() const { return gles_; }
  int drawableWidth() const;
  int drawableHeight() const;
  // The canvas's place in the drawable, and GL's viewport set to it.
  Letterbox UseCanvasViewport() const;
  // The frame just drawn, top row first, RGBA.
  std::vector<std::uint8_t> ReadPixels(int* width, int* height) const;

 private:
  DesktopWindow() = default;
  void Handle(Runtime& rt, const SDL_Event& e);
  Vec2 CanvasPoint(int windowX, int windowY) const;

  void PinRaster(bool pin);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  struct RasterPlacement;  // the trial and the threads placed
  std::unique_ptr<RasterPlacement> raster_;
  bool gles_ = false;
  ControlMapper mapper_;
  PointerPresser presser_;
  std::vector<SDL_GameController*> pads_;
  Vec2 pointer_{};
  bool pointerHeld_ = false;
  bool tiltHeld_ = false;  // right mouse button: tilt by the pointer
  float padTilt_ = 0;
};

}  // namespace ps
