/*
 * Assembles the ad widgets from a few building blocks: Node places an object of fixed size,
 * FillNode one that covers its parent, and Paint, Write and MakeButton put the picture, text or
 * listener on it. BuildFullScreenPage and BuildBanner combine these and hand back the parts the
 * host changes or destroys later. Nothing here keeps state, and what is handed back does not own
 * the objects.
 */
#include "platform/adpages/page_views.h"

#include "core/runtime.h"
#include "core/ui.h"

namespace ps {
namespace {

namespace names = ad_page_names;
namespace colours = ad_page_colours;

constexpr Color kLightText = Color::Hex(0xe8eaed);
constexpr Color kDarkText = Color::Hex(0x202124);
constexpr float kBarHeight = 64;

// Both anchors are one point, so `size` is the size itself, and `pos` runs from that point of the
// parent to the object's pivot. Equal anchor and pivot tuck the object inside that edge or corner.
GameObject& Node(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                 Vec2 pivot = {0.5f, 0.5f}) {
  GameObject& o = parent.runtime().CreateObject(name, &parent);
  auto& rect = o.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.pivot = pivot;
  rect.sizeDelta = size;
  o.transform().SetLocalPosition({pos.x, pos.y, 0});
  return o;
}

// Anchors in opposite corners with no extra size make the object follow its parent's size.
GameObject& FillNode(GameObject& parent, const std::string& name) {
  GameObject& o = parent.runtime().CreateObject(name, &parent);
  auto& rect = o.AddComponent<RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  return o;
}

Image& Paint(GameObject& o, Color color, float radius = 0) {
  auto& img = o.AddComponent<Image>();
  img.color = color;
  img.cornerRadius = radius;
  return img;
}

Text& Write(GameObject& o, const std::string& text, int size, Color color, bool bold = false,
            Text::Align align = Text::Align::kCenter) {
  auto& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.bold = bold;
  t.outline = false;
  t.alignment = align;
  return t;
}

// Hung from the parent's top right corner: 48 high and 8 down in a bar of 64 leaves 8 below as
// well. It starts hidden, so a control is seen only once it is turned on.
Button& MakeButton(GameObject& parent, const std::string& name, const std::string& caption,
                   Vec2 pos, Vec2 size, Color face, Color ink, std::function<void()> onClick) {
  GameObject& o = Node(parent, name, {1, 1}, pos, size, {1, 1});
  Paint(o, face, 12);
  auto& b = o.AddComponent<Button>();
  b.AddListener(std::move(onClick));
  Write(FillNode(o, name + "Text"), caption, 24, ink, true);
  o.SetActive(false);
  return b;
}

// The "Test Ad" badge and the line naming the ad, left to right from `x`.
void Label(GameObject& parent, Vec2 anchor, float x, float y, const std::string& line, int size,
           Color ink) {
  GameObject& badge = Node(parent, "adTestLabel", anchor, {x, y}, {96, 30}, {0, 0.5f});
  Paint(badge, colours::kBadge, 6);
  Write(FillNode(badge, "adTestLabelText"), "Test Ad", 18, kDarkText, true);
  // The badge is 96 wide, so x + 110 leaves a gap of 14: with x = 24 the badge ends at 120 and the
  // line begins at 134.
  Write(Node(parent, "adInfoTxt", anchor, {x + 110, y}, {560, 30}, {0, 0.5f}), line, size, ink,
        false, Text::Align::kLeft);
}

struct Look {
  Color creative;
  const char* title;
};

Look LookOf(AdPageKind kind) {
  switch (kind) {
    case AdPageKind::kInterstitial:
      return {colours::kInterstitial, "Interstitial test ad"};
    case AdPageKind::kInterstitialVideo:
      return {colours::kVideo, "Video test ad"};
    case AdPageKind::kRewardedVideo:
      return {colours::kRewarded, "Rewarded test video"};
  }
  // Reached only by a value outside the enum; the page still gets a colour, with an empty title.
  return {colours::kInterstitial, ""};
}

}  // namespace

FullScreenView BuildFullScreenPage(GameObject& canvas, AdPageKind kind, const std::string& network,
                                   const std::string& unit, std::function<void()> onClose,
                                   std::function<void()> onSkip) {
  FullScreenView v;
  // Opaque and catching every touch: nothing of the game shows or hears one.
  GameObject& page = FillNode(canvas, names::kPage);
  Paint(page, colours::kBackdrop);
  v.root = &page;

  GameObject& bar = Node(page, "adTopBar", {0.5f, 1}, {0, 0}, {1280, kBarHeight}, {0.5f, 1});
  Paint(bar, colours::kBar);
  Label(bar, {0, 0.5f}, 24, 0, network + "  " + unit, 20, kLightText);

  const Look look = LookOf(kind);
  // On a page 720 high this spans 108 to 588 from the bottom, clear of the bar above 656 and the
  // progress track below 46.
  GameObject& creative = Node(page, names::kCreative, {0.5f, 0.5f}, {0, -12}, {960, 480});
  Paint(creative, look.creative, 16);
  Write(Node(creative, "adTitleTxt", {0.5f, 0.5f}, {0, 40}, {900, 70}), look.title, 48,
        Color::White(), true);
  Write(Node(creative, "adLineTxt", {0.5f, 0.5f}, {0, -30}, {900, 40}),
        "Served by the " + network + " test network", 26, Color::White());

  const bool video = kind != AdPageKind::kInterstitial;
  if (video) {
    // Its right end is 128 from the bar's edge and the skip control reaches to 16 + 96 = 112, so
    // the two stay 16 apart. The text is empty until the host's first ShowCountdown.
    v.countdown = &Write(Node(bar, names::kCountdown, {1, 0.5f}, {-128, 0}, {360, 40}, {1, 0.5f}),
                         "", 24, kLightText, true, Text::Align::kRight);
    GameObject& track = Node(page, "adProgressTrack", {0.5f, 0}, {0, 40}, {960, 12});
    Paint(track, colours::kTrack, 6);
    GameObject& fill = FillNode(track, names::kProgress);
    v.progress = &Paint(fill, colours::kBadge, 6);
    v.progress->type = Image::Type::kFilledHorizontal;
    v.progress->fillAmount = 0;
    v.progress->raycastTarget = false;
  }
  v.close = &MakeButton(bar, names::kClose, "X", {-16, -8}, {64, 48}, colours::kClose, kDarkText,
                        std::move(onClose));
  // Skip sits in the same corner as close, so the host hides the one before showing the other. For
  // other kinds `onSkip` is dropped.
  if (kind == AdPageKind::kRewardedVideo) {
    v.skip = &MakeButton(bar, names::kSkip, "SKIP", {-16, -8}, {96, 48}, colours::kSkip,
                         Color::White(), std::move(onSkip));
    v.skip->gameObject().SetActive(true);
  }
  return v;
}

GameObject& BuildBanner(GameObject& canvas, const std::string& unit, bool top) {
  // 1 is the top edge, 0 the bottom. Anchor and pivot share it, so the strip lies inside the
  // canvas, and 1 - edge puts the rim on the side facing the game.
  const float edge = top ? 1.0f : 0.0f;
  GameObject& strip = Node(canvas, names::kBanner, {0.5f, edge}, {0, 0}, kBannerSize, {0.5f, edge});
  Paint(strip, colours::kBanner);
  GameObject& rim =
      Node(strip, "adBannerRim", {0.5f, 1 - edge}, {0, 0}, {kBannerSize.x, 3}, {0.5f, 1 - edge});
  Paint(rim, colours::kTrack).raycastTarget = false;
  Label(strip, {0, 0.5f}, 16, 14, "admob banner", 20, kDarkText);
  // 126 is the label's 16 + 110, so the unit lines up under the text above it.
  Write(Node(strip, "adUnitTxt", {0, 0.5f}, {126, -18}, {440, 26}, {0, 0.5f}), unit, 16,
        Color::Hex(0x5f6368), false, Text::Align::kLeft);
  return strip;
}

}  // namespace ps
