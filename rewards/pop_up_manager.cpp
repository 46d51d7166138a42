/*
 * Fills one shared message box from a fixed table and connects its positive button. The
 * two-argument SetMessage picks the button layout, has the longer overload set the texts and
 * listeners, and then PopIn traces the message and scales the box up. Start shows a pending store
 * notice through the same layout and pop-in steps, but with texts put together on the spot and no
 * action connected. The actions hand their work to the ads facade, the menu or the reward video
 * request, and some of them close the box as well.
 */
#include "rewards/pop_up_manager.h"

#include "ads/j_all_calls.h"
#include "core/log.h"
#include "core/resources.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "core/ui.h"
#include "data/audio_switches.h"
#include "data/scene_links.h"
#include "rewards/reward_video.h"

namespace ps {
namespace {

using TM = PopUpManager::TypeOfMessage;

// One row per message type: `name` goes to the trace, the next four strings go on screen, and
// `action` is the method the positive button calls.
struct MessageText {
  TM type;
  const char* name;
  const char* title;
  const char* top;
  const char* middle;
  const char* bottom;
  void (PopUpManager::*action)();
};

constexpr const char* kCongrats = "CONGRATULATIONS!";
constexpr const char* kShareQuestion = "Would you like to share about this with friends";
constexpr const char* kFirstLogin = "You just reward 250 coins for first time login";

const MessageText kMessages[] = {
    {TM::levelisUnlock_Succ, "levelisUnlock_Succ", "AWESOME", kCongrats,
     "You just unlock a new Level", kShareQuestion, &PopUpManager::OnShare},
    {TM::playerIsUnlock_Succ, "playerIsUnlock_Succ", "AWESOME", kCongrats,
     "You just unlock a new Vehicle", kShareQuestion, &PopUpManager::OnShare},
    {TM::insufficentCoins, "insufficentCoins", "OOPS!", "INSUFFICIENT COINS!",
     "You have insufficient Coins", "Would you like to get some Coins for free or purchase ?",
     &PopUpManager::OnStore},
    {TM::GetCoins_Succ, "GetCoins_Succ", "AWESOME", kCongrats, "You just reward some Coins",
     "Would you like to get some more free Coins ?", &PopUpManager::OnWatchToGetCoins},
    {TM::GetGems_Succ, "GetGems_Succ", "AWESOME", kCongrats, "You just reward some Gems",
     "Would you like to get some more free GEMS ?", &PopUpManager::OnWatchToGetGmes},
    {TM::pleaseWait, "pleaseWait", "LOADING", "PLEASE WAIT!",
     "If Video don\u2019t load please click retry\n", "", &PopUpManager::ShowRewardVideo},
    {TM::insufficentGems, "insufficentGems", "OOPS!", "INSUFFICIENT GEMS!",
     "You have insufficient Gems", "Would you like to get some Gems for free or purchase ?",
     &PopUpManager::OnStore},
    {TM::facebookloginSucc, "facebookloginSucc", "AWESOME", kCongrats, kFirstLogin, "",
     &PopUpManager::OnClosePopUP},
    {TM::googleloginsucc, "googleloginsucc", "AWESOME", kCongrats, kFirstLogin, "",
     &PopUpManager::OnClosePopUP},
    {TM::youtubsubsSucc, "youtubsubsSucc", "AWESOME", kCongrats,
     "You just rewarded some 1,000 coins for subscribing our channel", "",
     &PopUpManager::OnClosePopUP},
};

// Searches by type because the enumerator values have a gap, from 5 to 10, and so cannot serve as
// indexes into the table. Null means the type has no row.
const MessageText* Find(TM tm) {
  for (const MessageText& m : kMessages)
    if (m.type == tm) return &m;
  return nullptr;
}

void SetText(Text* t, const char* s) {
  if (t) t->text = s;
}

void ShowOnly(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

// A line holds about 50 characters: a long path keeps its end, where the
// file's own name is, from a folder boundary.
std::string FitPath(const std::string& path) {
  constexpr std::size_t kMax = 48;
  if (path.size() <= kMax) return path;
  // Three of the 48 bytes go to the dots. A path of 60 bytes is searched from 60 - 45 = 15; with
  // the next slash at 20, the result is "..." and the last 40 bytes. When no slash follows, the
  // cut moves past UTF-8 continuation bytes so that it does not split a character.
  std::size_t from = path.size() - (kMax - 3);
  const std::size_t slash = path.find('/', from);
  if (slash != std::string::npos) {
    from = slash;
  } else {
    while (from < path.size() && (static_cast<unsigned char>(path[from]) & 0xC0) == 0x80) ++from;
  }
  return "..." + path.substr(from);
}

}  // namespace

std::string PopUpManager::NameOf(TypeOfMessage tm) {
  const MessageText* m = Find(tm);
  return m ? m->name : std::to_string(static_cast<int>(tm));
}

void PopUpManager::SetMessage(TypeOfButton tB, TypeOfMessage tm) {
  ShowLayout(tB);
  // The overload hands the text references back to its caller; here they are only needed to make
  // the call.
  Text *title = nullptr, *desT = nullptr, *desM = nullptr, *desB = nullptr;
  SetMessage(title, desT, desM, desB, tm);
  PopIn(NameOf(tm));
}

void PopUpManager::Start() {
  const PrefsNotice notice = runtime().prefs().TakeNotice();
  if (notice.kind != PrefsNotice::Kind::kNone) ShowNotice(notice);
}

void PopUpManager::ShowNotice(const PrefsNotice& notice) {
  using Kind = PrefsNotice::Kind;
  // These defaults serve the kinds not named below. kReplaced keeps the path as its bottom line,
  // while kInUse puts a sentence there instead.
  const char* traced = "storeNotSaved";
  std::string top = "PROGRESS WILL NOT BE SAVED";
  std::string middle = "Saved progress cannot be kept in:";
  std::string bottom = FitPath(notice.path);
  if (notice.kind == Kind::kReplaced) {
    traced = "storeReplaced";
    top = "PROGRESS COULD NOT BE READ";
    middle = "A fresh one was started; the old file is kept at:";
  } else if (notice.kind == Kind::kInUse) {
    traced = "storeInUse";
    top = "ALREADY RUNNING";
    middle = "Another ParkShift is playing on this saved progress.";
    bottom = "Nothing you do in this one will be saved.";
  }
  ShowLayout(TypeOfButton::ok);
  // Drops the actions an earlier message left on these buttons, since a notice connects none of
  // its own.
  if (yesBtn) yesBtn->RemoveAllListeners();
  if (retryBtn) retryBtn->RemoveAllListeners();
  SetText(titleTxt, "OOPS!");
  SetText(destTTxt, top.c_str());
  SetText(destMTxt, middle.c_str());
  SetText(destBTxt, bottom.c_str());
  PopIn(traced);
}

void PopUpManager::ShowLayout(TypeOfButton tB) {
  // The retry button has no group of its own, so its own object is switched. All three go off
  // before one comes on, which keeps a previous layout from showing beside the new one.
  GameObject* retry = retryBtn ? &retryBtn->gameObject() : nullptr;
  ShowOnly(okGroup, false);
  ShowOnly(yesNoGroup, false);
  ShowOnly(retry, false);
  switch (tB) {
    case TypeOfButton::retry:
      ShowOnly(retry, true);
      break;
    case TypeOfButton::yesNo:
      ShowOnly(yesNoGroup, true);
      break;
    case TypeOfButton::ok:
      ShowOnly(okGroup, true);
      break;
  }
}

void PopUpManager::PopIn(const std::string& traced) {
  trace::Emit("popup", {{"type", traced}});
  const Vec3 shown{1, 1, 1};
  // Tweens stand still while the game is paused; a message must still be seen.
  if (runtime().clock().timeScale == 0) transform().SetLocalScale(shown);
  runtime().tweens().ScaleTo(gameObject(), shown, TweenParams::Over(0.45f, Ease::kEaseOutSine));
}

void PopUpManager::SetMessage(Text*& title, Text*& desT, Text*& desM, Text*& desB,
                              TypeOfMessage tm) {
  title = titleTxt;
  desT = destTTxt;
  desM = destMTxt;
  desB = destBTxt;
  // The same buttons serve one message after another, so an action left here would run together
  // with the new one. This comes before the lookup, which is why an unknown type ends up with no
  // action at all.
  if (yesBtn) yesBtn->RemoveAllListeners();
  if (retryBtn) retryBtn->RemoveAllListeners();

  const MessageText* m = Find(tm);
  if (!m) return;  // unknown types keep the previous texts and wire nothing
  SetText(title, m->title);
  SetText(desT, m->top);
  SetText(desM, m->middle);
  SetText(desB, m->bottom);
  // Only pleaseWait puts its action on the retry button. Nothing here compares the layout with the
  // type, so the caller has to pass TypeOfButton::retry along with it for that button to be
  // visible.
  Button* positive = tm == TypeOfMessage::pleaseWait ? retryBtn : yesBtn;
  // The action is copied out of the row, but `this` is held as a plain pointer: the listener must
  // not be called once this object is gone.
  if (positive) positive->AddListener([this, action = m->action] { (this->*action)(); });
}

void PopUpManager::OnClosePopUP() {
  // As in PopIn, a paused game would leave the tween standing and the box on screen, so the scale
  // is set directly.
  if (runtime().clock().timeScale == 0) transform().SetLocalScale({0, 0, 0});
  runtime().tweens().ScaleTo(gameObject(), {0, 0, 1}, TweenParams::Over(0.45f, Ease::kEaseOutSine));
  HideAllAds();
  if (IsSoundOn())
    if (Prefab click = resources::Load("ButtonClick")) click.Instantiate(runtime());
}

void PopUpManager::OnShare() {
  if (JAllCalls::instance) JAllCalls::instance->Share();
}

void PopUpManager::OnStore() {
  log::Debug("PopUp Store");
  if (MenuLink::current) MenuLink::current->OnShop();
  OnClosePopUP();
}

void PopUpManager::OnWatchToGetCoins() {
  if (MenuLink::current) MenuLink::current->OnWatchToGetCoins();
  OnClosePopUP();
}

// The gem message shares the coin message's path, so the menu receives the same call for both.
void PopUpManager::OnWatchToGetGmes() { OnWatchToGetCoins(); }

// Leaves the box open, so the player can press retry again.
void PopUpManager::ShowRewardVideo() { RequestRewardVideo(); }

void PopUpManager::HideAllAds() {
  if (JAllCalls::instance) JAllCalls::instance->HideAll();
}

}  // namespace ps
