#pragma once

namespace ps {

class Runtime;

// The sign-in page between the splash and the menu.
void BuildSignInPage(Runtime& runtime);

}  // namespace ps
