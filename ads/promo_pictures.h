// What the promotions share about their pictures: the download limits, the
// holders that keep a downloaded picture, the download routines (each
// outcome traced as "picture") and showing a picture on a widget.
#pragma once

#include <string>

#include "core/component.h"
#include "core/http.h"
#include "core/math.h"
#include "core/pictures.h"
#include "core/routine.h"

namespace ps {

class Button;
class GameObject;
class RawImage;

namespace promo {

// A promotion picture must arrive within 15 s and weigh at most 8 MiB;
// anything slower or larger is a failed picture.
inline constexpr HttpLimits kPictureLimits{15, 8 * 1024 * 1024};
// A fetch the client never ends counts as failed after twice its limit and
// this much more, on the game's real-time clock (a headless run's frames
// can run ahead of the network's clock, so the margin is wide).
inline constexpr double kGraceSeconds = 2;

}  // namespace promo

// A copy of a picture-holder template: it keeps one downloaded picture.
class PictureHolder : public Component {
 public:
  PicturePtr picture;  // ready, or null
};

// The box a picture widget was laid out with, which every picture shown on
// it is fitted into.
class PictureBox : public Component {
 public:
  Vec2 box;
};

namespace promo {

// A new holder under the template's parent (under `fallback` without a template).
PictureHolder& CopyHolder(GameObject* holderTemplate, GameObject& fallback);

// Downloads `url` under `limits`; on success the holder keeps the picture.
// `ok` (may be null) tells the outcome. Ends within the limit and its
// grace, whatever the client does.
Routine Download(std::string url, HttpLimits limits, PictureHolder* holder, bool* ok = nullptr);
// The first address, then on failure the fallback.
Routine DownloadWithFallback(std::string first, std::string fallback, HttpLimits limits,
                             PictureHolder* holder);

// The holder's picture as a sprite (the whole picture); null when it has none.
PicturePtr SpriteOf(const PictureHolder* holder);
// Shows the sprite on the widget (and the widget itself), fitted into the
// widget's first size with its own shape, about the widget's pivot; null
// clears it.
void Show(RawImage* widget, const PicturePtr& sprite);
// The widget's button; null for no widget or none on it.
Button* ButtonOf(RawImage* widget);
// Opens a store address with the system.
void OpenUrl(const std::string& url);

}  // namespace promo
}  // namespace ps
