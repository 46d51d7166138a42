// A small helper for assembling UI trees in scene builders: each call makes
// one named widget under a parent with its rect set, and returns it.
#pragma once

#include <functional>
#include <string>

#include "core/math.h"
#include "core/ui.h"

namespace ps {

class GameObject;
class Runtime;

namespace palette {
// Boxes are opaque: what lies behind a panel is dimmed by its backdrop,
// never seen through the box.
inline constexpr Color kPanel = Color::Hex(0x263445);
inline constexpr Color kPanelHeader = Color::Hex(0x3b5068);
inline constexpr Color kBackdrop = Color::Hex(0x000000, 0.6f);
inline constexpr Color kPrimary = Color::Hex(0x2fa84f);
inline constexpr Color kSecondary = Color::Hex(0x2d7dd2);
inline constexpr Color kCancel = Color::Hex(0xd64545);
inline constexpr Color kHud = Color::Hex(0x1b2633, 0.8f);
inline constexpr Color kText = Color::White();
}  // namespace palette

struct Rect {
  Vec2 pos{0, 0};  // anchored position (pivot offset from the anchor)
  Vec2 size{100, 100};
  Vec2 anchor{0.5f, 0.5f};  // anchorMin = anchorMax
  Vec2 pivot{0.5f, 0.5f};
  bool stretch = false;  // fill the parent (anchors 0..1, size added)

  static Rect At(Vec2 anchor, Vec2 pos, Vec2 size) {
    Rect r;
    r.anchor = anchor;
    r.pos = pos;
    r.size = size;
    return r;
  }
  static Rect Fill() {
    Rect r;
    r.stretch = true;
    r.size = {0, 0};
    return r;
  }
};

class UiBuilder {
 public:
  explicit UiBuilder(Runtime& runtime) : rt_(runtime) {}

  GameObject& Canvas(const std::string& name, int sortOrder = 0);
  // A plain node with a rect and nothing drawn.
  GameObject& Group(GameObject& parent, const std::string& name, Rect rect);
  Image& Panel(GameObject& parent, const std::string& name, Rect rect,
               Color color = palette::kPanel, float cornerRadius = 18);
  Text& Label(GameObject& parent, const std::string& name, const std::string& text, Rect rect,
              int fontSize = 22, bool bold = false);
  // A button with a centred caption ("caption" child, named NAME + "Text").
  Button& ButtonWith(GameObject& parent, const std::string& name, const std::string& caption,
                     Rect rect, std::function<void()> onClick, Color color = palette::kPrimary);

 private:
  GameObject& Node(GameObject& parent, const std::string& name, Rect rect);
  Runtime& rt_;
};

}  // namespace ps
