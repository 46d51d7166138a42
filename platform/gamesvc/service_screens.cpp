/*
 * Builds the game services' screens out of objects with rectangles, images, texts and buttons, and
 * later fills them with rows. Node makes the objects; Box, Label and ButtonOn add to it, and Frame
 * puts a titled panel on a full-screen backdrop. The Build functions give each object a fixed name
 * and return the screen's root, and the Fill functions find objects again by name, so the names in
 * both must agree. No state is kept outside the object tree, and a Fill call needs the root its
 * own Build function returned.
 */
#include "platform/gamesvc/service_screens.h"

#include "core/back_handler.h"
#include "core/game_object.h"
#include "core/runtime.h"
#include "core/ui.h"

namespace ps::gamesvc {
namespace {

constexpr Color kBackdrop = Color::Hex(0x000000, 0.7f);
constexpr Color kPanel = Color::Hex(0x263445);
constexpr Color kHeader = Color::Hex(0x3b5068);
constexpr Color kRow = Color::Hex(0x2f4055);
constexpr Color kOwnRow = Color::Hex(0x8a6d1f);  // the player's own score stands out
constexpr Color kConfirm = Color::Hex(0x2fa84f);
constexpr Color kCancel = Color::Hex(0xd64545);
constexpr Color kLocked = Color::Hex(0x9aa7b5);
constexpr Color kUnlocked = Color::Hex(0x6fdc8c);
constexpr int kRows = 10;

// With `fill` the anchors span the whole parent, so `anchor` is not used and a `size` of {0, 0}
// means the parent's own size. Otherwise both anchors sit on one point and `size` is the real
// size.
GameObject& Node(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                 bool fill = false) {
  GameObject& o = parent.runtime().CreateObject(name, &parent);
  auto& rt = o.AddComponent<RectTransform>();
  if (fill) {
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
  } else {
    rt.anchorMin = rt.anchorMax = anchor;
  }
  rt.sizeDelta = size;
  o.transform().SetLocalPosition({pos.x, pos.y, 0});
  return o;
}

Image& Box(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
           Color color, float radius = 14) {
  auto& img = Node(parent, name, anchor, pos, size).AddComponent<Image>();
  img.color = color;
  img.cornerRadius = radius;
  return img;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
            Vec2 pos, Vec2 size, int fontSize, bool bold = false,
            Text::Align align = Text::Align::kCenter) {
  auto& t = Node(parent, name, anchor, pos, size).AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.bold = bold;
  t.alignment = align;
  return t;
}

void ButtonOn(GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
              Vec2 pos, Vec2 size, Color color, std::function<void()> onClick) {
  Image& bg = Box(parent, name, anchor, pos, size, color);
  bg.gameObject().AddComponent<Button>().AddListener(std::move(onClick));
  Label(bg.gameObject(), name + "Text", caption, {0.5f, 0.5f}, {0, 0}, size, 28, true);
}

// The backdrop over everything, and the panel on it with its title and close.
GameObject& Frame(GameObject& canvas, const std::string& name, Vec2 size, const std::string& title,
                  std::function<void()> close) {
  GameObject& root = Node(canvas, name, {}, {0, 0}, {0, 0}, true);
  root.AddComponent<Image>().color = kBackdrop;
  GameObject& panel =
      Box(root, name + "Panel", {0.5f, 0.5f}, {0, 0}, size, kPanel, 18).gameObject();
  Box(panel, name + "Header", {0.5f, 1}, {0, -40}, {size.x, 80}, kHeader, 18);
  // The title is 160 narrower than the panel, 80 at each end, which clears the close button: 64
  // wide and centred 44 from the edge, it reaches 76 in.
  Label(panel, name + "Title", title, {0.5f, 1}, {0, -40}, {size.x - 160, 70}, 40, true);
  if (close) {
    // The back handler takes a copy, as the button moves `close` away on the next line. An empty
    // `close` leaves out both.
    root.AddComponent<BackHandler>().onBack = close;
    ButtonOn(panel, name + "Close", "X", {1, 1}, {-44, -40}, {64, 64}, kCancel, std::move(close));
  }
  return root;
}

// Relies on Frame making the panel the root's first child; a child added to the root before it
// would be taken for the panel.
GameObject& PanelOf(GameObject& screen) { return *screen.children().front(); }

// A name that is not found, or an object without a Text, is passed over quietly.
void SetText(GameObject& under, const std::string& name, const std::string& text) {
  if (GameObject* o = under.FindChild(name))
    if (Text* t = o->GetComponent<Text>()) t->text = text;
}

}  // namespace

GameObject& BuildSignInDialog(GameObject& canvas, const std::string& playerName,
                              std::function<void()> confirm, std::function<void()> cancel) {
  // With no close callback Frame adds neither the X nor a back handler: the dialog is left by its
  // two buttons or by back, which acts as cancel.
  GameObject& root = Frame(canvas, "gsSignInDialog", {680, 380}, "SIGN IN", nullptr);
  GameObject& panel = PanelOf(root);
  Label(panel, "gsSignInAs", "Sign in to the leaderboard and achievements as", {0.5f, 0.5f},
        {0, 70}, {640, 40}, 24);
  Label(panel, "gsPlayerName", playerName, {0.5f, 0.5f}, {0, 15}, {640, 60}, 40, true);
  ButtonOn(panel, "gsSignInConfirm", "SIGN IN", {0.5f, 0}, {-150, 70}, {260, 76}, kConfirm,
           std::move(confirm));
  // Copied here, since the button below moves `cancel` away.
  root.AddComponent<BackHandler>().onBack = cancel;
  ButtonOn(panel, "gsSignInCancel", "CANCEL", {0.5f, 0}, {150, 70}, {260, 76}, kCancel,
           std::move(cancel));
  return root;
}

GameObject& BuildLeaderboardScreen(GameObject& canvas, std::function<void()> close) {
  GameObject& root = Frame(canvas, "gsLeaderboard", {960, 660}, "LEADERBOARD", std::move(close));
  GameObject& panel = PanelOf(root);
  const float top = -110;
  Label(panel, "gsLeaderboardRankHead", "RANK", {0.5f, 1}, {-360, top}, {120, 36}, 24, true);
  Label(panel, "gsLeaderboardNameHead", "NAME", {0.5f, 1}, {-60, top}, {420, 36}, 24, true,
        Text::Align::kLeft);
  Label(panel, "gsLeaderboardScoreHead", "SCORE", {0.5f, 1}, {300, top}, {220, 36}, 24, true,
        Text::Align::kRight);
  for (int i = 1; i <= kRows; ++i) {
    const std::string n = std::to_string(i);
    // Rows are 40 high and 44 apart: row 1 is centred at -110 - 4 - 44 = -158 and row 10 at -554,
    // which leaves room for the status line at the bottom of the 660 high panel.
    GameObject& row =
        Box(panel, "gsScoreRow" + n, {0.5f, 1}, {0, top - 4 - 44.0f * i}, {880, 40}, kRow, 8)
            .gameObject();
    Label(row, "gsScoreRank" + n, "", {0.5f, 0.5f}, {-360, 0}, {120, 40}, 26, true);
    Label(row, "gsScoreName" + n, "", {0.5f, 0.5f}, {-60, 0}, {420, 40}, 26, false,
          Text::Align::kLeft);
    Label(row, "gsScoreValue" + n, "", {0.5f, 0.5f}, {300, 0}, {220, 40}, 26, true,
          Text::Align::kRight);
    // Hidden until FillLeaderboard has a score for it, so an unfilled screen shows just the
    // headings and the status.
    row.SetActive(false);
  }
  Label(panel, "gsLeaderboardStatus", "LOADING...", {0.5f, 0}, {0, 36}, {900, 36}, 24);
  return root;
}

GameObject& BuildAchievementsScreen(GameObject& canvas, std::function<void()> close) {
  GameObject& root = Frame(canvas, "gsAchievements", {960, 560}, "ACHIEVEMENTS", std::move(close));
  Label(PanelOf(root), "gsAchievementsStatus", "LOADING...", {0.5f, 0}, {0, 36}, {900, 36}, 24);
  return root;
}

void FillLeaderboard(GameObject& screen, const std::vector<LeaderboardScore>& rows,
                     const std::string& note) {
  // Goes over the fixed rows, not the scores: with 3 scores, rows 4 to 10 are hidden, and scores
  // past the tenth are not shown. A second fill therefore replaces the first.
  for (int i = 1; i <= kRows; ++i) {
    const std::string n = std::to_string(i);
    GameObject* row = screen.FindChild("gsScoreRow" + n);
    if (!row) continue;
    const bool used = i <= static_cast<int>(rows.size());
    if (used) {
      const LeaderboardScore& s = rows[static_cast<std::size_t>(i - 1)];
      row->GetComponent<Image>()->color = s.isLocalPlayer ? kOwnRow : kRow;
      SetText(*row, "gsScoreRank" + n, std::to_string(s.rank));
      SetText(*row, "gsScoreName" + n, s.playerName + (s.isLocalPlayer ? " (you)" : ""));
      SetText(*row, "gsScoreValue" + n, std::to_string(s.score));
    }
    row->SetActive(used);
  }
  SetText(screen, "gsLeaderboardStatus", rows.empty() ? "No scores yet. " + note : note);
}

void FillAchievements(GameObject& screen, const std::vector<AchievementState>& rows,
                      const std::string& note) {
  GameObject& panel = PanelOf(screen);
  for (std::size_t i = 0; i < rows.size() && i < 8; ++i) {
    const std::string n = std::to_string(i);
    // Rows are made here, as their number is not known when the screen is built. They are 56 high
    // and 64 apart, the first at -130 and the next at -194, so 8 is left between them.
    GameObject& row = Box(panel, "gsAchievementRow" + n, {0.5f, 1},
                          {0, -130 - 64.0f * static_cast<float>(i)}, {880, 56}, kRow, 8)
                          .gameObject();
    Label(row, "gsAchievementTitle" + n, rows[i].title, {0.5f, 0.5f}, {-110, 0}, {620, 56}, 28,
          false, Text::Align::kLeft);
    Text& state = Label(row, "gsAchievementState" + n, rows[i].unlocked ? "UNLOCKED" : "LOCKED",
                        {0.5f, 0.5f}, {300, 0}, {220, 56}, 28, true, Text::Align::kRight);
    state.color = rows[i].unlocked ? kUnlocked : kLocked;
  }
  SetText(screen, "gsAchievementsStatus", note);
}

}  // namespace ps::gamesvc
