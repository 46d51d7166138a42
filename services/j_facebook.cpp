/*
 * Builds the share text from the store link and a fixed invitation, and opens the share sheet with
 * a picture or, failing that, with the text alone.
 */
#include "services/j_facebook.h"

#include "core/log.h"
#include "core/runtime.h"
#include "services/share_sheet.h"

namespace ps {

std::string JFacebook::StoreAddress() const {
  return storeWebHost + "/store/apps/details?id=" + runtime().platform().PackageId();
}

std::string JFacebook::ShareText() const { return StoreAddress() + "\n" + kInvitation; }

void JFacebook::OnShareNative() {
  if (!sheet) {
    log::ErrorOnce("share.nosheet", "sharing: no share sheet");
    return;
  }
  const std::string caption = runtime().platform().ProductName();
  const std::string text = ShareText();
  sheet->storeAddress = StoreAddress();
  std::string error;
  if (sheet->OpenWithPicture(caption, text, icon, error)) return;
  log::ErrorOnce("share.picture", "share: " + error + "; sharing without the picture");
  sheet->Open(caption, text);
}

// Focus sets the scale to 1 whatever it was before the loss, so a slowed clock returns at full
// speed.
void JFacebook::OnFocusChanged(bool focus) { runtime().clock().timeScale = focus ? 1.0f : 0.0f; }

}  // namespace ps
