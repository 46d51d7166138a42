/*
 * The toss can only switch the animator on; when it fails, the animator keeps its state.
 */
#include "vehicle/j_random_animator.h"

#include "core/animator.h"
#include "core/random.h"

namespace ps {

void JRandomAnimator::Awake() {
  auto* anim = GetComponent<Animator>();
  if (!anim) return;
  if (random::Range(0, 2) == 1) anim->SetEnabled(true);
}

}  // namespace ps
