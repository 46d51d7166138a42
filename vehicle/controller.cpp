#include "vehicle/controller.h"

#include "core/animator.h"

namespace ps {

const MethodTable* Controller::Methods() const {
  static const MethodTable table{{"AnimateIn", Bind<&Controller::AnimateIn>()},
                                 {"AnimateOut", Bind<&Controller::AnimateOut>()}};
  return &table;
}

void Controller::Start() { anim = GetComponent<Animator>(); }

void Controller::AnimateIn() { SetIndex(1); }
void Controller::AnimateOut() { SetIndex(0); }

void Controller::SetIndex(int value) {
  // A pad can be stood on in the very step before this object's first Start.
  if (!anim) anim = GetComponent<Animator>();
  if (anim) anim->SetInteger("Index", value);
}

}  // namespace ps
