/*
 * Keeps integers by name; looking up by string_view builds no string, so only a name's first set
 * makes one.
 */
#include "core/animator.h"

namespace ps {

void Animator::SetInteger(std::string_view name, int value) {
  auto it = integers_.find(name);
  if (it == integers_.end())
    integers_.emplace(std::string(name), value);
  else
    it->second = value;
}

int Animator::GetInteger(std::string_view name) const {
  auto it = integers_.find(name);
  return it == integers_.end() ? 0 : it->second;
}

}  // namespace ps
