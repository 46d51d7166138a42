// Writes the starting values on the very first run of the installation.
#pragma once

#include "core/component.h"
#include "core/date_time.h"

namespace ps {

class PrefSetUpManager : public Component {
 public:
  LocalDateTime nextTime;  // the moment of the first run while the defaults are written

  void Awake() override;
};

}  // namespace ps
