// A progress bar for pages that wait: a dark track with a rounded rim and
// a bright fill that grows over `seconds` from when the page is shown.
#pragma once

#include <string>

#include "scenes/ui_builder.h"

namespace ps {

class Image;

// The fill; its track is NAME, the fill NAME + "Fill".
Image& ProgressBar(UiBuilder& ui, GameObject& parent, const std::string& name, Rect rect,
                   float seconds, Color colour = palette::kPrimary);

}  // namespace ps
