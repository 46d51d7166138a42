// The built-in settings on the hub, reached as `JAds::instance`; the splash
// scene fills them from the settings file the app chose.
#pragma once

#include "ads/built_in_settings.h"
#include "core/component.h"
#include "core/published.h"

namespace ps {

class JAds : public Component, public Published<JAds>, public BuiltInSettings {
 public:
  void Awake() override { Publish(this); }
  void Set(const BuiltInSettings& s) { static_cast<BuiltInSettings&>(*this) = s; }
};

}  // namespace ps
