// Sharing the game: the share sheet with the store link and the invitation.
// The social network's sign-in, friends and profile have no effect here.
#pragma once

#include <string>

#include "core/component.h"
#include "core/open_address.h"
#include "core/published.h"

namespace ps {

class ShareSheet;

class JFacebook : public Component, public Published<JFacebook> {
 public:
  static constexpr const char* kInvitation =
      "Try this awesome game,  I am Enjoying a lot playing this game with friends ";

  std::string icon;               // the picture attached to a share (sprite name)
  std::string _UserProfileImage;  // nothing fills it
  std::string storeWebHost{kStoreWebHost};
  ShareSheet* sheet = nullptr;  // the sheet drawn in the game; none: nothing opens

  void Awake() override { Publish(this); }

  // The share sheet with the store address, a line feed and the invitation;
  // when the picture cannot go with it, again without.
  void OnShareNative();
  void PostMsg() { OnShareNative(); }
  // The store page's web address, then "\n", then the invitation.
  std::string ShareText() const;
  std::string StoreAddress() const;
  // Gaining focus runs the game clock, losing it stops it. Nothing calls it.
  void OnFocusChanged(bool focus);

  void OnInit() {}
  void SignIn() {}
  void SignOut() {}
  void LoadUserData() {}
  void LoadFriendsInfo(int) {}
  void GetFriendsList() {}
  void PostWithAuthCheck() {}
};

}  // namespace ps
