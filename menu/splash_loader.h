// The first scene's controller: the full-screen picture, the service hub
// kept for the whole run, and after 4 s the way on — the menu once the
// sign-in credit has been taken, the sign-in page until then.
#pragma once

#include "core/component.h"
#include "core/routine.h"

namespace ps {

class RawImage;

class SplashLoader : public Component {
 public:
  RawImage* bg = nullptr;
  GameObject* adsParents = nullptr;  // the hub's objects; survives scene loads

  void Start() override;

 private:
  Routine LoadNext();
};

}  // namespace ps
