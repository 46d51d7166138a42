#pragma once

namespace ps {

class Runtime;

// A stand-in menu with one button into the level, until the menu is built.
void BuildMenuPlaceholder(Runtime& runtime);

}  // namespace ps
