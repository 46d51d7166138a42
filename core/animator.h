// Animation state as game data: integer parameters by name. The component's
// own enabled flag says whether it animates; the components that do the
// moving read the parameters each frame.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/component.h"

namespace ps {

class Animator : public Component {
 public:
  void SetInteger(std::string_view name, int value);
  // 0 for a parameter never set.
  int GetInteger(std::string_view name) const;

 private:
  std::map<std::string, int, std::less<>> integers_;
};

}  // namespace ps
