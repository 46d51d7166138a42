#include "rewards/pop_up_manager.h"

#include "core/trace.h"

namespace ps {

// No scene carries the pop-up yet, so nothing publishes it; the panel and
// its texts arrive with the menu's pop-ups.
void PopUpManager::SetMessage(TypeOfButton, TypeOfMessage tm) {
  trace::Emit("popup", {{"type", static_cast<int>(tm)}});
}

}  // namespace ps
