// The sound of a pickup, made where the player hears it: at the main camera.
#pragma once

#include <string>

namespace ps {

class Runtime;

void PlayPickupSound(Runtime& runtime, const std::string& resource);

}  // namespace ps
