/*
 * Builds UI widgets as layers on game objects. Node makes an object with a RectTransform, Panel
 * and Label add one drawable to such a node, and ButtonWith puts a Button on a Panel with its
 * caption as a Label beneath. Canvas makes the root object the others are parented under, without
 * a rect of its own.
 */
#include "scenes/ui_builder.h"

#include "core/runtime.h"

namespace ps {

GameObject& UiBuilder::Canvas(const std::string& name, int sortOrder) {
  GameObject& o = rt_.CreateObject(name);
  o.AddComponent<ps::Canvas>().sortOrder = sortOrder;
  return o;
}

GameObject& UiBuilder::Node(GameObject& parent, const std::string& name, Rect rect) {
  GameObject& o = rt_.CreateObject(name, &parent);
  auto& rt = o.AddComponent<RectTransform>();
  // A stretched rect ignores rect.anchor, but its pivot, size and position still apply below, so
  // only a zero size matches the parent exactly.
  if (rect.stretch) {
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
  } else {
    rt.anchorMin = rt.anchorMax = rect.anchor;
  }
  rt.pivot = rect.pivot;
  rt.sizeDelta = rect.size;
  o.transform().SetLocalPosition({rect.pos.x, rect.pos.y, 0});
  return o;
}

GameObject& UiBuilder::Group(GameObject& parent, const std::string& name, Rect rect) {
  return Node(parent, name, rect);
}

Image& UiBuilder::Panel(GameObject& parent, const std::string& name, Rect rect, Color color,
                        float cornerRadius) {
  GameObject& o = Node(parent, name, rect);
  auto& img = o.AddComponent<Image>();
  img.color = color;
  img.cornerRadius = cornerRadius;
  return img;
}

Text& UiBuilder::Label(GameObject& parent, const std::string& name, const std::string& text,
                       Rect rect, int fontSize, bool bold) {
  GameObject& o = Node(parent, name, rect);
  auto& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.bold = bold;
  t.color = palette::kText;
  return t;
}

Button& UiBuilder::ButtonWith(GameObject& parent, const std::string& name,
                              const std::string& caption, Rect rect, std::function<void()> onClick,
                              Color color) {
  Image& bg = Panel(parent, name, rect, color, 14);
  auto& b = bg.gameObject().AddComponent<Button>();
  // An empty function adds no listener, so callers may pass none and add one later through the
  // returned Button.
  if (onClick) b.AddListener(std::move(onClick));
  // The caption fills the button's rect; an empty one makes no child object at all.
  if (!caption.empty()) Label(bg.gameObject(), name + "Text", caption, Rect::Fill(), 28, true);
  return b;
}

}  // namespace ps
