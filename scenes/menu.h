#pragma once

namespace ps {

class Runtime;

// The menu scene.
void BuildMenu(Runtime& runtime);

}  // namespace ps
