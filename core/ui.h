// The UI model: canvases of widgets laid out by rect transforms in a
// 1280x720 reference space (origin bottom-left, y up). Pure data plus hit
// testing; drawing belongs to the renderer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/component.h"
#include "core/math.h"

namespace ps {

inline constexpr Vec2 kReferenceCanvas{1280, 720};

// Where a widget sits inside its parent's rect: anchors (fractions of the
// parent), the pivot, and a size added to the anchored span. The object's
// local position is the pivot's offset from the anchor point, so move
// tweens move widgets; its local scale scales it about the pivot.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
};

// An axis-aligned rect in canvas units, after every parent's scale.
struct UiRect {
  Vec2 min, max;
  Vec2 scale{1, 1};  // accumulated scale, for text and borders
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
};
// The widget's rect on its canvas; the canvas itself spans the reference size.
UiRect ComputeRect(const GameObject& object);

class Canvas : public Component {
 public:
  int sortOrder = 0;
};

// Anything drawn on a canvas.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // blocks pointer presses to what lies beneath
};

class Image : public Graphic {
 public:
  enum class Type { kSimple, kFilledRadial, kFilledHorizontal };
  std::string sprite;  // sprite name or picture address; empty draws a plain panel
  Type type = Type::kSimple;
  float fillAmount = 1;    // share drawn for the filled types
  float cornerRadius = 0;  // rounded panels
};

class RawImage : public Graphic {
 public:
  std::string texture;  // texture name or picture address
};

class Text : public Graphic {
 public:
  enum class Align { kLeft, kCenter, kRight };
  std::string text;
  int fontSize = 22;
  bool bold = false;
  bool outline = true;
  Align alignment = Align::kCenter;
  Text() { raycastTarget = false; }
};

class Button : public Component {
 public:
  using Listener = std::function<void()>;
  bool interactable = true;
  void AddListener(Listener fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  // A press and release on the button; nothing when not interactable.
  bool Click();
  bool pressed() const { return pressed_; }
  void OnPointerDown() override;
  void OnPointerUp() override;
  void OnDisable() override { pressed_ = false; }
  // The press turned into something else (a scroll): its release clicks nothing.
  void CancelPress() { pressed_ = false; }

 private:
  std::vector<Listener> listeners_;
  bool pressed_ = false;
};

class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value() const { return value_; }
  void SetValue(float v);  // clamped; listeners hear only a change
  void AddListener(std::function<void(float)> fn) { listeners_.push_back(std::move(fn)); }

 private:
  float value_ = 0;
  std::vector<std::function<void(float)>> listeners_;
};

// The topmost drawn widget under a canvas point and the first button on it
// or its parents, as a touch would find them. Null when nothing is hit.
struct UiHit {
  GameObject* graphic = nullptr;
  Button* button = nullptr;
};
UiHit UiRaycast(Runtime& runtime, Vec2 point);

// Objects of every active canvas in drawing order (back to front).
std::vector<GameObject*> UiDrawOrder(Runtime& runtime);

}  // namespace ps
