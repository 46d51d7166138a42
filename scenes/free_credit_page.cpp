/*
 * Builds the free-coins page once, switched off, and fills in its JFreeCredit as it goes: the
 * video links, the coin text and the buttons it has to reach later. A press takes one of two
 * paths: closing, subscribing and watching call that JFreeCredit directly, while signing in and
 * sharing go to whatever JAllCalls exists at the moment of the press. No payout is worked out
 * here, the amounts on the cards being plain text.
 */
#include "scenes/free_credit_page.h"

#include <functional>
#include <string>

#include "ads/j_all_calls.h"
#include "ads/j_free_credit.h"
#include "core/back_handler.h"
#include "core/runtime.h"
#include "scenes/ui_builder.h"

namespace ps {
namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color kGold = Color::Hex(0xf2c230);
constexpr Color kCard = Color::Hex(0x31435a);

// Besides naming the panel, card is the stem of its children's names: "watchCard" gives
// "watchCardTitle", "watchCardCoin" and "watchCardReward". It has to differ between offers for
// those names to stay distinct.
struct Offer {
  const char* card;
  const char* title;
  const char* reward;
  const char* button;  // the button's object name, for scripts
  const char* caption;
  Color color;
};

// One offer: its title, the coins it pays beside a coin, and its button.
Button& Card(UiBuilder& ui, GameObject& box, const Offer& o, Vec2 pos,
             std::function<void()> onClick) {
  GameObject& card =
      ui.Panel(box, o.card, Rect::At(kCentre, pos, {300, 220}), kCard, 16).gameObject();
  ui.Label(card, std::string(o.card) + "Title", o.title, Rect::At({0.5f, 1}, {0, -44}, {280, 72}),
           26, true);
  ui.Panel(card, std::string(o.card) + "Coin", Rect::At(kCentre, {-72, 8}, {44, 44}), kGold, 0)
      .sprite = "coin";
  Text& reward = ui.Label(card, std::string(o.card) + "Reward", o.reward,
                          Rect::At(kCentre, {20, 8}, {150, 50}), 34, true);
  reward.color = kGold;
  return ui.ButtonWith(card, o.button, o.caption, Rect::At({0.5f, 0}, {0, 44}, {240, 64}),
                       std::move(onClick), o.color);
}

}  // namespace

GameObject& BuildFreeCreditPage(Runtime& rt) {
  UiBuilder ui(rt);
  // Over the scenes and their pop-ups, under the share sheet it opens.
  GameObject& canvas = ui.Canvas("freeCreditCanvas", 50);
  rt.DontDestroyOnLoad(canvas);
  Image& backdrop = ui.Panel(canvas, "freeCreditPage", Rect::Fill(), palette::kBackdrop, 0);
  GameObject& page = backdrop.gameObject();
  // Off before JFreeCredit is added, so the page isn't showing while the fields below are still
  // unset.
  page.SetActive(false);
  auto& credit = page.AddComponent<JFreeCredit>();
  // Back and the X button both end in Close. The lambdas hold a reference to a component on this
  // page and sit on or under it themselves.
  page.AddComponent<BackHandler>().onBack = [&credit] { credit.Close(); };
  // Index 0 gets video 1 and index 5 video 6; the array must hold at least as many entries as the
  // loop runs.
  for (int i = 0; i < 6; ++i)
    credit.youTubeVideoUrl[static_cast<std::size_t>(i)] =
        "https://parkshift.example/videos/" + std::to_string(i + 1);

  GameObject& box =
      ui.Panel(page, "freeCreditBox", Rect::At(kCentre, {0, 0}, {1080, 640})).gameObject();
  GameObject& header = ui.Panel(box, "freeCreditHeader", Rect::At({0.5f, 1}, {0, -45}, {1080, 90}),
                                palette::kPanelHeader)
                           .gameObject();
  ui.Label(header, "freeCreditTitle", "FREE COINS", Rect::Fill(), 48, true);
  // The player's coins, as the coin counters of the scenes show them.
  GameObject& counter =
      ui.Panel(header, "freeCoinsPanel", Rect::At({0, 0.5f}, {130, 0}, {210, 60}), palette::kHud)
          .gameObject();
  ui.Panel(counter, "freeCoinsIcon", Rect::At({0, 0.5f}, {34, 0}, {42, 42}), kGold, 0).sprite =
      "coin";
  credit.coinsTxt =
      &ui.Label(counter, "freeCoinsTxt", "0", Rect::At(kCentre, {22, 0}, {150, 50}), 30, true);
  ui.ButtonWith(
      header, "closeBtn_FreeCredit", "X", Rect::At({1, 0.5f}, {-50, 0}, {64, 64}),
      [&credit] { credit.Close(); }, palette::kCancel);

  ui.Label(box, "freeCreditHint", "Earn coins: each offer pays when you come back to the game.",
           Rect::At({0.5f, 1}, {0, -122}, {1000, 40}), 24);

  // Looks the instance up on each press, not now, so a replaced JAllCalls is followed and a press
  // without one does nothing. The inner lambda copies op, as the parameter is gone once facade
  // returns.
  auto facade = [](void (JAllCalls::*op)()) {
    return [op] {
      if (JAllCalls::instance) (JAllCalls::instance->*op)();
    };
  };
  // Rows 240 apart leave 20 between cards 220 high; centres 340 apart leave 40 between cards 300
  // wide, in both rows.
  const float top = 50, bottom = -190;
  credit.signInG = &Card(
      ui, box,
      {"signInCard", "Sign in with Google", "+250", "signInG", "SIGN IN", palette::kSecondary},
      {-340, top}, facade(&JAllCalls::SignInGoogle));
  credit.subscribeYT = &Card(ui, box,
                             {"subscribeCard", "Subscribe to our channel", "+1000", "subscribeYT",
                              "SUBSCRIBE", palette::kCancel},
                             {0, top}, [&credit] { credit.OnYoutubeSubscribeBy(); });
  Card(ui, box,
       {"shareGroupCard", "Share with a group", "+1000", "shareGroupBtn", "SHARE",
        palette::kPrimary},
       {340, top}, facade(&JAllCalls::WhatsAppGroupShareToGetCoins));
  Card(ui, box,
       {"shareNormalCard", "Share with a friend", "+200", "shareNormalBtn", "SHARE",
        palette::kPrimary},
       {-170, bottom}, facade(&JAllCalls::WhatsAppNormalShareToGetCoins));
  credit.watchBtn = &Card(
      ui, box, {"watchCard", "Watch our video", "+50", "watchBtn", "WATCH", palette::kSecondary},
      {170, bottom}, [&credit] { credit.WatchYouTubeVideo(); });
  return page;
}

}  // namespace ps
