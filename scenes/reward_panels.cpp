/*
 * Builds four pieces of reward UI from code: widgets first, then the component's pointers to them,
 * then the hidden starting state. Each component is added early so that button callbacks can
 * capture it. It sits on an object that stays active, while what the player sees starts at zero
 * scale, inactive, or both. The returned references point at components owned by their game
 * objects, so they are good only while those objects live.
 */
#include "scenes/reward_panels.h"

#include <string>

#include "core/animator.h"
#include "core/particle_system.h"
#include "core/runtime.h"
#include "rewards/daily_reward.h"
#include "rewards/daily_reward_sp.h"
#include "rewards/pop_up_manager.h"
#include "rewards/sub_timer.h"
#include "rewards/test_reward_video.h"
#include "rewards/video_pop_up.h"
#include "scenes/ui_builder.h"

namespace ps {
namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
// Zero scale hides a panel without deactivating it; the message pop-up and the video offer rely on
// this alone.
constexpr Vec3 kHidden{0, 0, 0};

// Adds an 80-high strip whose centre is 40 below the box's top edge, so it lies flush with that
// edge. With an empty caption no title label is made, and the caller puts its own on the returned
// object, as BuildPopUp does to keep a pointer to its title.
GameObject& Header(UiBuilder& ui, GameObject& box, const std::string& name, float width,
                   const std::string& caption = "") {
  Image& header =
      ui.Panel(box, name, Rect::At({0.5f, 1}, {0, -40}, {width, 80}), palette::kPanelHeader);
  if (!caption.empty())
    ui.Label(header.gameObject(), name + "Title", caption, Rect::Fill(), 48, true);
  return header.gameObject();
}

}  // namespace

// One box serves three layouts: OK, YES/NO and RETRY. All three share the place at y -140, so no
// more than one may be active at a time, and all start switched off.
PopUpManager& BuildPopUp(UiBuilder& ui, GameObject& canvas) {
  Image& backdrop = ui.Panel(canvas, "popUp", Rect::Fill(), palette::kBackdrop, 0);
  GameObject& root = backdrop.gameObject();
  auto& pop = root.AddComponent<PopUpManager>();
  GameObject& box = ui.Panel(root, "popUpBox", Rect::At(kCentre, {0, 0}, {720, 440})).gameObject();
  GameObject& header = Header(ui, box, "popUpHeader", 720);
  pop.titleTxt = &ui.Label(header, "titleTxt", "", Rect::Fill(), 48, true);
  pop.destTTxt = &ui.Label(box, "destTTxt", "", Rect::At(kCentre, {0, 100}, {680, 56}), 32, true);
  pop.destMTxt = &ui.Label(box, "destMTxt", "", Rect::At(kCentre, {0, 40}, {680, 50}), 22);
  pop.destBTxt = &ui.Label(box, "destBTxt", "", Rect::At(kCentre, {0, -15}, {680, 50}), 22);

  const Rect buttons = Rect::At(kCentre, {0, -140}, {640, 80});
  pop.okGroup = &ui.Group(box, "okGroup", buttons);
  // Capturing the reference binds to the component itself, not to a local of this function, so the
  // callback stays valid for as long as the component does.
  pop.okBtn = &ui.ButtonWith(*pop.okGroup, "okBtn", "OK", Rect::At(kCentre, {0, 0}, {240, 70}),
                             [&pop] { pop.OnClosePopUP(); });
  pop.yesNoGroup = &ui.Group(box, "yesNoGroup", buttons);
  // YES and RETRY get no action here, unlike OK and NO, which close the pop-up. The pointers kept
  // in the component are the way to give them one.
  pop.yesBtn = &ui.ButtonWith(*pop.yesNoGroup, "yesBtn", "YES",
                              Rect::At(kCentre, {-140, 0}, {240, 70}), nullptr);
  pop.noBtn = &ui.ButtonWith(
      *pop.yesNoGroup, "noBtn", "NO", Rect::At(kCentre, {140, 0}, {240, 70}),
      [&pop] { pop.OnClosePopUP(); }, palette::kCancel);
  pop.retryBtn = &ui.ButtonWith(box, "retryBtn", "RETRY", Rect::At(kCentre, {0, -140}, {240, 70}),
                                nullptr, palette::kSecondary);
  // The retry layout has no negative button; without this a video that
  // never comes would hold the player behind the pop-up.
  ui.ButtonWith(
      box, "closeBtn_PopUp", "X", Rect::At({1, 1}, {-40, -40}, {64, 64}),
      [&pop] { pop.OnClosePopUP(); }, palette::kCancel);

  pop.okGroup->SetActive(false);
  pop.yesNoGroup->SetActive(false);
  pop.retryBtn->gameObject().SetActive(false);
  root.transform().SetLocalScale(kHidden);
  return pop;
}

// The component and its timer go on the holder, which stays active; only the panel below it is
// switched off. The tiles are then made one per day, and both of the component's lists are indexed
// by day number.
DailyReward& BuildDailyRewardPanel(UiBuilder& ui, GameObject& canvas) {
  GameObject& holder = ui.Group(canvas, "DailyReward", Rect::Fill());
  auto& daily = holder.AddComponent<DailyReward>();
  auto& timer = holder.AddComponent<SubTimer>();
  timer.prefString = "DailyReward";
  // The wait is 24 h 0 min 0 s, one full day between rewards.
  timer.hoursToGo = 24;
  timer.minuteToGo = 0;
  timer.secondsToGo = 0;
  timer.dicKeyType = "DailyReward";
  timer.keys = {"DailyReward"};
  timer.text = "{0}";
  timer.useTextSystem = true;
  timer.updateDelay = 1;

  Image& backdrop = ui.Panel(holder, "dailyRewardPanel", Rect::Fill(), palette::kBackdrop, 0);
  GameObject& panel = backdrop.gameObject();
  daily.panel = &panel;
  GameObject& box =
      ui.Panel(panel, "dailyRewardBox", Rect::At(kCentre, {0, 0}, {980, 460})).gameObject();
  Header(ui, box, "dailyRewardHeader", 980, "DAILY REWARD");
  ui.Label(box, "messageToVisit", daily.messageToVisit, Rect::At(kCentre, {0, 120}, {900, 50}), 22);

  // Sized to the coin table, 5 entries, so that a day number is the index. Entry 0 stays null
  // because days start at 1; code that walks these lists has to skip it.
  daily.claimButton.assign(kDailyRewardCoins.size(), nullptr);
  daily.todaySymbol.assign(kDailyRewardCoins.size(), nullptr);
  for (int day = 1; day < static_cast<int>(kDailyRewardCoins.size()); ++day) {
    const int coins = kDailyRewardCoins[static_cast<std::size_t>(day)];
    const std::string n = std::to_string(day);
    // Four tiles centred on the box: days 1 to 4 give x = -345, -115, 115 and 345. At 200 wide
    // they leave gaps of 30, and the outer edges at 445 stay inside the box's half width of 490. A
    // fifth day would need a new start and step.
    const float x = -345.0f + 230.0f * static_cast<float>(day - 1);
    const Rect tileRect = Rect::At(kCentre, {x, -60}, {200, 240});
    // The coins are captured by value, since the loop variable is gone by the time the tile is
    // pressed.
    Button& claim = ui.ButtonWith(
        box, "claimButton" + n, "", tileRect, [&daily, coins] { daily.OnClaimReward(coins); },
        palette::kSecondary);
    GameObject& tileObject = claim.gameObject();
    auto& tile = tileObject.AddComponent<DailyRewardSP>();
    tile.anim = &tileObject.AddComponent<Animator>();
    tileObject.AddComponent<ParticleSystem>().loop = true;  // the shine of the current day
    tile.dayTxt =
        &ui.Label(tileObject, "dayTxt" + n, "", Rect::At({0.5f, 1}, {0, -30}, {190, 44}), 28, true);
    Image& coin = ui.Panel(tileObject, "coinImage" + n, Rect::At(kCentre, {0, 25}, {70, 70}),
                           Color::Hex(0xf2c230), 35);
    coin.sprite = "coin";
    coin.gameObject().SetActive(false);
    tile.imageType = {&coin};
    tile.volumeTxt = &ui.Label(tileObject, "volumeTxt" + n, "",
                               Rect::At({0.5f, 0}, {0, 85}, {190, 40}), 28, true);
    // Comes after the labels and the coin image are assigned, so the tile has its widgets when it
    // is given its day and amount, for example day 2 with "250".
    tile.SetReward(day, std::to_string(coins), 0);
    // Shown on the day to claim only: "TODAY" over its tile and a CLAIM
    // plate on it, so the player knows which tile to press.
    GameObject& today = ui.Group(box, "todaySymbol" + n, tileRect);
    ui.Label(today, "todayText" + n, "TODAY", Rect::At({0.5f, 1}, {0, 25}, {200, 36}), 22, true);
    Image& plate = ui.Panel(today, "claimPlate" + n, Rect::At({0.5f, 0}, {0, 32}, {160, 44}),
                            palette::kPrimary, 12);
    plate.raycastTarget = false;  // the tile under it takes the press
    ui.Label(plate.gameObject(), "claimPlateText" + n, "CLAIM", Rect::Fill(), 24, true);
    daily.claimButton[static_cast<std::size_t>(day)] = &claim;
    daily.todaySymbol[static_cast<std::size_t>(day)] = &today;
  }
  // Must follow the loop: before it, both lists hold only null pointers.
  daily.SetDailyRewardPanel();
  panel.transform().SetLocalScale(kHidden);
  // The panel is hidden twice, by scale and by being inactive, so showing it takes both a scale
  // and an activation.
  panel.SetActive(false);
  return daily;
}

// The offer has a fixed title and an empty message line, which is filled through msg. Both buttons
// end in Close; WATCH calls Ok first.
VideoPopUp& BuildVideoPopUp(UiBuilder& ui, GameObject& canvas) {
  Image& backdrop = ui.Panel(canvas, "videoPopUp", Rect::Fill(), palette::kBackdrop, 0);
  GameObject& root = backdrop.gameObject();
  auto& popUp = root.AddComponent<VideoPopUp>();
  GameObject& box =
      ui.Panel(root, "videoPopUpBox", Rect::At(kCentre, {0, 0}, {680, 360})).gameObject();
  Header(ui, box, "videoPopUpHeader", 680, "UNLOCK");
  popUp.msg = &ui.Label(box, "videoPopUpMsg", "", Rect::At(kCentre, {0, 30}, {640, 60}), 28);
  ui.ButtonWith(box, "okBtn_VideoPopUp", "WATCH", Rect::At(kCentre, {-140, -110}, {240, 70}),
                [&popUp] {
                  popUp.Ok();
                  popUp.Close();
                });
  ui.ButtonWith(
      box, "closeBtn_VideoPopUp", "CLOSE", Rect::At(kCentre, {140, -110}, {240, 70}),
      [&popUp] { popUp.Close(); }, palette::kCancel);
  root.transform().SetLocalScale(kHidden);
  return popUp;
}

TestRewardVideo& BuildTestRewardVideo(UiBuilder& ui) {
  // Order 100 puts this canvas above the share sheet's, which uses 60.
  GameObject& canvas = ui.Canvas("testRewardVideo", 100);
  auto& video = canvas.AddComponent<TestRewardVideo>();
  Image& page = ui.Panel(canvas, "testVideoPanel", Rect::Fill(), Color::Hex(0x0b0f14), 0);
  GameObject& panel = page.gameObject();
  video.panel = &panel;
  ui.Label(panel, "testVideoTitle", "REWARD VIDEO", Rect::At(kCentre, {0, 200}, {900, 80}), 48,
           true);
  video.timeLeftTxt =
      &ui.Label(panel, "timeLeftTxt", "", Rect::At(kCentre, {0, 40}, {400, 160}), 96, true);
  // The component keeps the button's game object rather than the button, so the whole widget can
  // be shown or hidden.
  video.closeBtn = &ui.ButtonWith(
                          panel, "closeBtn", "X", Rect::At({1, 1}, {-60, -60}, {80, 80}),
                          [&video] { video.OnClose(); }, palette::kCancel)
                        .gameObject();

  Image& track = ui.Panel(panel, "videoTimeSettingSlider", Rect::At(kCentre, {0, -200}, {500, 24}),
                          palette::kPanelHeader, 12);
  auto& slider = track.gameObject().AddComponent<Slider>();
  // The range is set before the listener is added, so it is in place for the first change
  // reported.
  slider.minValue = 1;
  slider.maxValue = 30;
  // The new value is dropped here, so SliderChange has to get it from the slider pointer assigned
  // just below.
  slider.AddListener([&video](float) { video.SliderChange(); });
  video.videoTimeSettingSlider = &slider;
  video.sliderCurrentValText = &ui.Label(panel, "sliderCurrentValText", "",
                                         Rect::At(kCentre, {300, -200}, {80, 40}), 22, true);
  panel.SetActive(false);
  return video;
}

}  // namespace ps
