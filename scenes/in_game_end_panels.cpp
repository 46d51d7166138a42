// The panels after a won level: the completion panel with its counters and
// stars, the minutes-reward panel, the coin shower and the lucky boxes.
#include <algorithm>
#include <string>

#include "core/audio.h"
#include "core/object_ref.h"
#include "core/physics.h"
#include "core/runtime.h"
#include "level/coin_handler.h"
#include "level/game_manager.h"
#include "scenes/in_game_parts.h"
#include "scenes/ui_builder.h"
#include "vehicle/exploder.h"

namespace ps {
namespace {

// Stands for the middle both as an anchor and as a plain position.
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color kGold = Color::Hex(0xf2c511);
constexpr Color kStarOff = Color::Hex(0x1b2633, 0.6f);
constexpr Color kOutline = Color::Hex(0x10161d);
constexpr Color kCoin = Color::Hex(0xf5c518);
constexpr Color kCoinRim = Color::Hex(0x8a6d00);
constexpr Color kBox = Color::Hex(0x8e44ad);
constexpr Color kLid = Color::Hex(0xa55cc6);
// Alpha 0: the lucky box gets an image the size of its rect, while the shell inside it is what the
// player sees.
constexpr Color kClear = Color::Hex(0x000000, 0);

// A number in white over a dark copy a little down and right, the copy
// drawn first.
void Number(UiBuilder& ui, GameObject& parent, const std::string& name,
            const std::string& borderName, Vec2 pos, Text*& text, Text*& border) {
  // Both pointers are references to the controller's own fields, so this call wires them as well
  // as building the labels. At {120, 50} the dark copy lands at {123, 47}. Code that changes the
  // number later has to write to both labels, or the old value shows as the shadow.
  border =
      &ui.Label(parent, borderName, "0", Rect::At(kCentre, pos + Vec2{3, -3}, {240, 50}), 36, true);
  border->color = kOutline;
  // The copy already serves as the number's edge, so it goes without an outline of its own.
  border->outline = false;
  text = &ui.Label(parent, name, "0", Rect::At(kCentre, pos, {240, 50}), 36, true);
}

// The caption also makes the object's name ("SCORE" gives "SCORECaption"), so two rows with one
// caption would share a name. The y must match the one passed to Number for the same row.
void Row(UiBuilder& ui, GameObject& box, const std::string& caption, float y) {
  Text& t = ui.Label(box, caption + "Caption", caption, Rect::At(kCentre, {-150, y}, {240, 50}), 28,
                     true);
  // The rects share one x and width, so aligning left makes captions of different lengths start on
  // the same line.
  t.alignment = Text::Align::kLeft;
}

// Walks the object and its whole subtree, adding one for an object that carries a CoinHandler. The
// walk does not ask whether an object is active.
int CountPickups(const GameObject& o) {
  int n = o.GetComponent<CoinHandler>() ? 1 : 0;
  for (const GameObject* child : o.children()) n += CountPickups(*child);
  return n;
}

// The three a level starts with and one for each star pickup of the level
// the scene was built with.
int StarsToGive(const GameManager& gm) {
  // Takes the largest count over the levels, not the sum: counts of 0 and 4 give 3 + 4 = 7 stars.
  // Null entries are skipped, and an empty list leaves the basic three.
  int pickups = 0;
  for (const GameObject* level : gm.Levels)
    if (level) pickups = std::max(pickups, CountPickups(*level));
  return 3 + pickups;
}

// The levels must be in gm.Levels before this runs, because the number of stars is worked out here
// once and the row is not rebuilt.
void BuildCompletionPanel(UiBuilder& ui, GameObject& canvas, GameManager& gm) {
  // The fade is a sibling of the panel, not its child, so scaling the panel leaves it covering the
  // full screen. Being created first keeps it behind the panel.
  Image& fade = ui.Panel(canvas, "blackFadeCom", Rect::Fill(), palette::kBackdrop, 0);
  gm.completion.blackFadeCom = &fade.gameObject();
  fade.gameObject().SetActive(false);

  GameObject& panel = ui.Group(canvas, "LevelCompletedPanel", Rect::Fill());
  gm.completion.LevelCompletedPanel = &panel;
  auto& music = panel.AddComponent<AudioSource>();
  music.clip = "WinMusic";
  music.isMusic = true;
  music.loop = true;
  music.SetEnabled(false);  // switched on with the panel when music is on

  Image& box = ui.Panel(panel, "levelCompletedBox", Rect::At(kCentre, {0, 30}, {760, 560}));
  GameObject& b = box.gameObject();
  Image& header = ui.Panel(b, "levelCompletedHeader", Rect::At({0.5f, 1}, {0, -45}, {760, 90}),
                           palette::kPanelHeader);
  // Both headings fill the same header, so they start hidden and just one should be shown at a
  // time.
  gm.completion.levelcleared =
      &ui.Label(header.gameObject(), "levelcleared", "LEVEL CLEARED!", Rect::Fill(), 48, true)
           .gameObject();
  gm.completion.gamewin =
      &ui.Label(header.gameObject(), "gamewin", "ALL LEVELS CLEARED!", Rect::Fill(), 48, true)
           .gameObject();
  gm.completion.levelcleared->SetActive(false);
  gm.completion.gamewin->SetActive(false);

  // A slot for every star the level can give, the row centred on the box;
  // the earned stars pop in over their slots.
  const int count = StarsToGive(gm);
  // Stars stand 110 apart until the row would pass 640 between its outer centres: three to six
  // keep 110, seven get 640 / 6, about 106.7. With 80 for the star itself the row spans at most
  // 720, inside the 760 box. Beyond nine stars the step drops under 80 and neighbours overlap.
  const float step = std::min(110.0f, 640.0f / static_cast<float>(std::max(count - 1, 1)));
  for (int i = 0; i < count; ++i) {
    // Centres the row on x = 0: with three stars the offsets are -1, 0 and 1 steps, so x is -110,
    // 0 and 110.
    const Vec2 at{(static_cast<float>(i) - static_cast<float>(count - 1) / 2) * step, 140};
    Image& slot = ui.Panel(b, "starSlot" + std::to_string(i + 1), Rect::At(kCentre, at, {80, 80}),
                           kStarOff, 0);
    slot.sprite = "star";
  }
  // A second pass with the same positions, so every slot lies beneath every star. In a single loop
  // a later slot would cover the edge of an earlier star once the row is tight enough to overlap.
  for (int i = 0; i < count; ++i) {
    const Vec2 at{(static_cast<float>(i) - static_cast<float>(count - 1) / 2) * step, 140};
    Image& star =
        ui.Panel(b, "star" + std::to_string(i + 1), Rect::At(kCentre, at, {80, 80}), kGold, 0);
    star.sprite = "star";
    star.gameObject().SetActive(false);
    // The list runs from left to right, so index 0 is the leftmost star and matches "starSlot1".
    gm.completion.stars.push_back(&star.gameObject());
  }

  Row(ui, b, "SCORE", 50);
  Row(ui, b, "BEST", -10);
  Row(ui, b, "TOTAL", -70);
  Number(ui, b, "scoreTxt", "scoreBorderTxt", {120, 50}, gm.completion.scoreTxt,
         gm.completion.scoreBorderTxt);
  Number(ui, b, "levelbestTxt", "levelbestborderTxt", {120, -10}, gm.completion.levelbestTxt,
         gm.completion.levelbestborderTxt);
  Number(ui, b, "totalTxt", "totalborderTxt", {120, -70}, gm.completion.totalTxt,
         gm.completion.totalborderTxt);

  // The handlers hold the controller by reference, here and in the other panels, so it must
  // outlive the buttons.
  Button& rate = ui.ButtonWith(
      b, "ratebyWin", "RATE US", Rect::At(kCentre, {0, -140}, {220, 56}),
      [&gm] { gm.OnRateByWin(); }, palette::kSecondary);
  gm.completion.ratebyWin = &rate.gameObject();
  gm.completion.ratebyWin->SetActive(false);
  Button& next = ui.ButtonWith(b, "nextLC", "NEXT", Rect::At(kCentre, {0, -215}, {260, 70}),
                               [&gm] { gm.OnPlayCom(); });
  gm.completion.nextLC = &next.gameObject();
  // Hidden after wiring: the controller keeps the pointer and can bring the button back when it
  // wants it.
  gm.completion.nextLC->SetActive(false);

  // Waits below the screen's bottom edge until the counters are done.
  Rect row = Rect::At({0.5f, 0}, {0, -200}, {600, 110});
  // The pivot is put on the row's bottom edge, so -200 places that edge and, with a height of 110,
  // the top edge sits at -90, still below the screen. A taller row needs a lower start.
  row.pivot = {0.5f, 0};
  GameObject& bottom = ui.Group(panel, "bottomContent", row);
  gm.completion.bottomContent = &bottom;
  ui.ButtonWith(
      bottom, "retryBtn_Com", "RETRY", Rect::At(kCentre, {-130, 0}, {220, 64}),
      [&gm] { gm.OnRetryCom(); }, palette::kSecondary);
  ui.ButtonWith(
      bottom, "homeBtn_Com", "HOME", Rect::At(kCentre, {130, 0}, {220, 64}),
      [&gm] { gm.OnHomeCom(); }, palette::kCancel);

  // Hidden in two ways, zero scale and inactive, and both must be undone before the panel shows.
  // The z scale stays 1 because the pop works on x and y.
  panel.transform().SetLocalScale({0, 0, 1});
  panel.SetActive(false);
}

void BuildMinutesRewards(UiBuilder& ui, GameObject& canvas, GameManager& gm) {
  GameObject& panel = ui.Group(canvas, "minutesRewards", Rect::Fill());
  gm.bonus.minutesRewards = &panel;
  // This fade is a child of the panel, unlike the completion panel's, so it scales in and out
  // along with the box.
  ui.Panel(panel, "minutesRewardsFade", Rect::Fill(), palette::kBackdrop, 0);
  Image& box = ui.Panel(panel, "minutesRewardsBox", Rect::At(kCentre, {0, 0}, {640, 380}));
  GameObject& b = box.gameObject();
  Image& header = ui.Panel(b, "minutesRewardsHeader", Rect::At({0.5f, 1}, {0, -40}, {640, 80}),
                           palette::kPanelHeader);
  ui.Label(header.gameObject(), "minutesRewardsTitle", "PLAY BONUS", Rect::Fill(), 48, true);
  ui.Label(b, "minutesRewardsMsg", "Thanks for playing! Take your coins.",
           Rect::At(kCentre, {0, 40}, {580, 60}), 22);
  // The 100 here and the 200 on the video button are caption text; the handlers are passed no
  // amount, so captions and payouts have to be changed together.
  ui.ButtonWith(b, "claimBtn_Minutes", "CLAIM 100", Rect::At(kCentre, {-140, -90}, {250, 70}),
                [&gm] {
                  gm.OnClick();
                  gm.OnClaim10Min();
                });
  ui.ButtonWith(
      b, "xcoinsBtn_Minutes", "VIDEO: 200", Rect::At(kCentre, {140, -90}, {250, 70}),
      [&gm] {
        gm.OnClick();
        gm.XCoinsClaim();
      },
      palette::kSecondary);
  // The panel is left active, so the zero scale alone keeps it out of sight.
  panel.transform().SetLocalScale({0, 0, 1});
}

void BuildCoinShower(UiBuilder& ui, GameObject& canvas, GameManager& gm) {
  GameObject& pack = ui.Group(canvas, "coinsAnimationPack", Rect::Fill());
  gm.bonus.coinsAnimationPack = &pack;
  const Vec2 at[] = {{-420, 180}, {-260, 60},   {-120, 220}, {30, 120},   {170, 250}, {300, 40},
                     {440, 170},  {-350, -120}, {-60, -60},  {220, -150}, {400, -40}, {-200, -230}};
  int n = 0;
  for (Vec2 p : at) {
    std::string s = std::to_string(++n);
    // The coin is centred inside its rim as a child, which leaves a ring (64 - 52) / 2 = 6 wide
    // and lets the pair move as one.
    Image& rim = ui.Panel(pack, "coinRim" + s, Rect::At(kCentre, p, {64, 64}), kCoinRim, 32);
    Image& coin =
        ui.Panel(rim.gameObject(), "coin" + s, Rect::At(kCentre, {0, 0}, {52, 52}), kCoin, 26);
    // Both images have to let touches through; either one alone would still catch taps meant for
    // what lies below.
    rim.raycastTarget = coin.raycastTarget = false;
  }
  pack.SetActive(false);
}

// One box: a holder, the box that is shuffled and moved (tapped through its
// button), its prize label under a shell of pieces that bursts.
void BuildLuckyBox(UiBuilder& ui, GameObject& row, GameManager& gm, int n, Vec2 at,
                   const std::string& prize) {
  std::string s = std::to_string(n);
  // A zero-sized holder at the row's centre adds no offset, so the box's local position reads the
  // same as a position in the row.
  GameObject& holder = ui.Group(row, "luckyHolder" + s, Rect::At(kCentre, {0, 0}, {0, 0}));
  Image& box = ui.Panel(holder, "luckyBox" + s, Rect::At(kCentre, at, {200, 200}), kClear, 0);
  GameObject& bo = box.gameObject();
  // The box number is used directly as the index, here and for rewardNo and exploder, so these
  // need room for index 3 and slot 0 is left alone.
  gm.bonus.luckyBoxes[static_cast<std::size_t>(n)] = &bo;

  Text& label =
      ui.Label(bo, "rewardNo" + s, prize, Rect::At(kCentre, {0, -10}, {200, 50}), 32, true);
  // Being a child of the label, the icon appears and disappears with the prize text.
  ui.Panel(label.gameObject(), "rewardIcon" + s, Rect::At(kCentre, {0, 60}, {56, 56}), kGold, 28);
  label.gameObject().SetActive(false);
  gm.bonus.rewardNo[static_cast<std::size_t>(n)] = &label;

  // Built after the label so the pieces cover it. They hang on a group of their own, so the shell
  // can go while the box and its prize stay.
  GameObject& shell = ui.Group(bo, "luckyShell" + s, Rect::At(kCentre, {0, 0}, {180, 180}));
  ui.Panel(shell, "luckyBase" + s, Rect::At(kCentre, {0, -25}, {160, 120}), kBox, 10);
  ui.Panel(shell, "luckyLid" + s, Rect::At(kCentre, {0, 45}, {184, 40}), kLid, 8);
  ui.Panel(shell, "luckyRibbon" + s, Rect::At(kCentre, {0, -10}, {30, 150}), kGold, 0);
  ui.Panel(shell, "luckyBow" + s, Rect::At(kCentre, {0, 76}, {64, 30}), kGold, 15);
  // The box lives on the canvas: its own volume stays out of the world, so
  // nothing driving by can set it off.
  auto& volume = shell.AddComponent<SphereCollider>();
  volume.isTrigger = true;
  volume.SetEnabled(false);
  auto& ex = shell.AddComponent<exploder>();
  // The shell carries its box number, the same index that finds the matching prize label in
  // gm.bonus.rewardNo.
  ex.rewardNo = n;
  gm.bonus.exploder[static_cast<std::size_t>(n)] = &shell;

  // The shell removes itself after bursting; the button asks for it anew.
  auto& tap = bo.AddComponent<Button>();
  // The box and its button outlast the shell, so a plain reference would dangle after the burst.
  // Once the shell is gone ref.get() gives null and a further tap does nothing. "OnTap" is matched
  // by name, so renaming the handler means changing this string.
  tap.AddListener([ref = ObjectRef(&shell)] {
    if (GameObject* o = ref.get()) o->SendMessage("OnTap");
  });
}

void BuildLuckyPanel(UiBuilder& ui, GameObject& canvas, GameManager& gm) {
  GameObject& panel = ui.Group(canvas, "luckyPanel", Rect::Fill());
  gm.luckyPanel = &panel;
  // Opaque: the level and the coin shower it slides in over do not show through.
  ui.Panel(panel, "luckyPanelFade", Rect::Fill(), Color::Hex(0x16202b), 0);
  gm.bonus.titeLuckyPanel = &ui.Label(panel, "titeLuckyPanel", "PICK A LUCKY BOX",
                                      Rect::At(kCentre, {0, 280}, {900, 70}), 48, true)
                                 .gameObject();
  gm.bonus.bottomTextLuckyPanel =
      &ui.Label(panel, "bottomTextLuckyPanel", "Two boxes hold a prize, one is empty",
                Rect::At(kCentre, {0, -285}, {900, 50}), 22)
           .gameObject();
  gm.bonus.textForBetterThenNExtTime = &ui.Label(panel, "textForBetterThenNExtTime", "",
                                                 Rect::At(kCentre, {0, -115}, {900, 60}), 32, true);

  GameObject& row = ui.Group(panel, "luckyRow", Rect::At(kCentre, {0, 40}, {0, 0}));
  // Entry 0 is filler, so that box n takes prizes[n].
  const char* prizes[] = {"", "WINNER!", "LUCKY!", "EMPTY"};
  // Boxes 1, 2 and 3 land at x = -330, 0 and 330; at 200 wide that leaves gaps of 130.
  for (int n = 1; n <= 3; ++n)
    BuildLuckyBox(ui, row, gm, n, {-330.0f + 330.0f * static_cast<float>(n - 1), 0}, prizes[n]);
  // An empty marker in the same row as the boxes, so its local position can be used as a target
  // for them without conversion.
  gm.bonus.middlePos = &ui.Group(row, "middlePos", Rect::At(kCentre, {0, 20}, {0, 0}));

  // CLAIM and CONTINUE occupy the same spot, so both start hidden and the outcome must bring up
  // one of them, never both.
  Button& claim = ui.ButtonWith(panel, "claimBtn_Lucky", "CLAIM",
                                Rect::At(kCentre, {0, -195}, {260, 70}), [&gm] {
                                  gm.OnClick();
                                  gm.OnLucky();
                                });
  Button& goOn = ui.ButtonWith(
      panel, "continueBtn_Unlucky", "CONTINUE", Rect::At(kCentre, {0, -195}, {260, 70}),
      [&gm] {
        gm.OnClick();
        gm.OnUnlucky();
      },
      palette::kSecondary);
  gm.bonus.luckyBtns = {&claim.gameObject()};
  gm.bonus.unluckyBtns = {&goOn.gameObject()};
  claim.gameObject().SetActive(false);
  goOn.gameObject().SetActive(false);

  // The panel stays active; the offset is what keeps it out of view, and its children move with
  // it.
  panel.transform().SetLocalPosition({1600, 0, 0});  // off to the right until it slides in
}

}  // namespace

// Creation order is stacking order on the canvas: the completion panel lies lowest and the lucky
// panel on top. Reordering these calls changes what covers what.
void BuildEndPanels(UiBuilder& ui, GameObject& canvas, GameManager& gm) {
  BuildCompletionPanel(ui, canvas, gm);
  BuildMinutesRewards(ui, canvas, gm);
  // The lucky panel slides in over the coin shower.
  BuildCoinShower(ui, canvas, gm);
  BuildLuckyPanel(ui, canvas, gm);
}

}  // namespace ps
