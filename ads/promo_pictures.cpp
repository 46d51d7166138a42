/*
 * Fetches promotion pictures, keeps the good ones in holder components and draws them on widgets.
 * Download leaves a picture in its holder only once it is ready and has a real size; SpriteOf
 * later takes it from there for Show.
 */
#include "ads/promo_pictures.h"

#include <algorithm>
#include <memory>

#include "core/runtime.h"
#include "core/trace.h"
#include "core/ui.h"

namespace ps::promo {

PictureHolder& CopyHolder(GameObject* holderTemplate, GameObject& fallback) {
  Runtime& rt = Runtime::Get();
  GameObject* parent = holderTemplate ? holderTemplate->parent() : &fallback;
  if (!parent) parent = &fallback;
  const std::string name =
      (holderTemplate ? holderTemplate->name() : std::string("GuiTextuerHolder")) + "(Clone)";
  return rt.CreateObject(name, parent).AddComponent<PictureHolder>();
}

Routine Download(std::string url, HttpLimits limits, PictureHolder* holder, bool* ok) {
  PicturePtr picture = Runtime::Get().pictures().Fetch(url, limits);
  // The client ends every fetch within its limit; should it not, the
  // sequences behind this one must still go on.
  const double deadline = RealTime() + 2 * limits.totalSeconds + kGraceSeconds;
  // With kPictureLimits the wait ends at the latest 2 * 15 + 2 = 32 s after the fetch. The lambda
  // may refer to locals, as they live in the coroutine's frame across the wait.
  if (picture && !picture->done())
    co_await WaitUntil([&] { return picture->done() || RealTime() >= deadline; });
  const bool ready = picture && picture->ready() && picture->width() > 0 && picture->height() > 0;
  // The client traces what it ends; a picture it never ended, only here.
  if (!picture || !picture->done())
    trace::Emit("picture", {{"url", url}, {"ok", false}, {"error", "no answer in time"}});
  // The holder may have been destroyed during the wait. `ok` tells of the download alone, so it
  // can be true with nothing kept.
  if (ready && holder && !holder->destroyed()) holder->picture = picture;
  if (ok) *ok = ready;
}

Routine DownloadWithFallback(std::string first, std::string fallback, HttpLimits limits,
                             PictureHolder* holder) {
  bool ok = false;
  co_await Download(std::move(first), limits, holder, &ok);
  if (!ok) co_await Download(std::move(fallback), limits, holder);
}

PicturePtr SpriteOf(const PictureHolder* holder) {
  return holder && holder->picture && holder->picture->ready() ? holder->picture : nullptr;
}

void Show(RawImage* widget, const PicturePtr& sprite) {
  if (!widget) return;
  widget->texture = sprite ? sprite->url() : std::string();
  widget->color = Color::White();
  auto* rect = widget->GetComponent<RectTransform>();
  if (sprite && rect && rect->anchorMin == rect->anchorMax) {
    auto* frame = widget->GetComponent<PictureBox>();
    if (!frame) {
      frame = &widget->gameObject().AddComponent<PictureBox>();
      // Taken before the first resize, so later pictures are fitted into the laid-out box and not
      // into the previous picture's size.
      frame->box = rect->sizeDelta;
    }
    const float w = static_cast<float>(sprite->width()), h = static_cast<float>(sprite->height());
    // The smaller ratio keeps the whole picture inside: 400x400 in a 200x100 box gives min(0.5,
    // 0.25) = 0.25, so 100x100. Both sides must be above zero, which Download checks.
    const float k = std::min(frame->box.x / w, frame->box.y / h);
    rect->sizeDelta = {w * k, h * k};
  }
  if (sprite) widget->gameObject().SetActive(true);
}

Button* ButtonOf(RawImage* widget) { return widget ? widget->GetComponent<Button>() : nullptr; }

void OpenUrl(const std::string& url) { Runtime::Get().platform().OpenUrl(url); }

}  // namespace ps::promo
