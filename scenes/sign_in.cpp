#include "scenes/sign_in.h"

#include "core/runtime.h"

namespace ps {

void BuildSignInPage(Runtime& rt) { rt.scenes().Load("Menu"); }

}  // namespace ps
