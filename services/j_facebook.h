// The share sheet. Only the operation the scenes already call is here.
#pragma once

#include "core/component.h"
#include "core/published.h"

namespace ps {

class JFacebook : public Component, public Published<JFacebook> {
 public:
  void OnShareNative();
};

}  // namespace ps
