#include "scenes/splash.h"

#include "core/runtime.h"

namespace ps {

void BuildSplash(Runtime& rt) { rt.scenes().Load("Menu"); }

}  // namespace ps
