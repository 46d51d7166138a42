// The free-coins page on a canvas of its own, kept for the whole run: the
// player's coins and one card an offer. Returns the page object (inactive,
// carrying JFreeCredit); the ad display host shows it by activating it.
#pragma once

namespace ps {

class GameObject;
class Runtime;

GameObject& BuildFreeCreditPage(Runtime& runtime);

}  // namespace ps
