/*
 * Turns trigger contacts into one press and one release. `isStay` remembers the state, so repeated
 * stay calls do nothing until an exit clears it; each change sends a message and then swaps the
 * sound object.
 */
#include "vehicle/button_controller.h"

#include "core/log.h"
#include "core/resources.h"
#include "core/runtime.h"

namespace ps {

void ButtonController::OnTriggerStay(Collider&) {
  if (isStay) return;
  isStay = true;
  Tell("AnimateIn");
  PlaySound("ButtonIn");
}

void ButtonController::OnTriggerExit(Collider&) {
  isStay = false;
  Tell("AnimateOut");
  PlaySound("ButtonOut");
}

void ButtonController::Tell(const std::string& method) {
  // The pad is useless without its receiver, so a missing one is reported.
  if (!messageTo || !messageTo->SendMessage(method))
    log::Error("SendMessage " + method + " has no receiver! (" + gameObject().name() + ")");
}

void ButtonController::PlaySound(const std::string& resource) {
  // The old object may have removed itself, so it is reached through the reference, which then
  // gives null.
  if (GameObject* old = soundObj.get()) runtime().Destroy(*old);
  soundObj = resources::Load(resource).Instantiate(runtime());
}

}  // namespace ps
