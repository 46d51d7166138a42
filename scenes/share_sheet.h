// The share sheet's widgets on a canvas of their own, over every scene.
#pragma once

namespace ps {

class Runtime;
class ShareSheet;

ShareSheet& BuildShareSheet(Runtime& runtime);

}  // namespace ps
