// From the splash: signed in on the sign-in page's dialog, then level 1
// driven into the bay with keys as a player would (gear D, full throttle,
// handbrake, P) and parked by 22.3 s. Headless frames make it the same run
// every time; runs that go on append their lines after it.
#pragma once

namespace ps::testing {

inline constexpr const char* kSignInAndPark = R"(at 4.5 click continueBtn
at 5 click signInBtn
at 6.5 click gsSignInConfirm
at 8 click playBtn_Menu
at 9 click LevelButton1
at 10 click playBtn_Player
at 14.783 key G
at 14.983 key Up down
at 19.733 key Up up
at 19.733 key Space down
at 22.233 key P
)";

}  // namespace ps::testing
