/*
 * Fills the sheet's widgets and raises its panel. Both ways of opening go through Show, which also
 * keeps the shared text in text_ so that CopyText can use it later. Close only lowers the panel,
 * so the text stays until the next share replaces it.
 */
#include "services/share_sheet.h"

#include "core/runtime.h"
#include "core/trace.h"
#include "core/ui.h"

namespace ps {

bool ShareSheet::OpenWithPicture(const std::string& caption, const std::string& text,
                                 const std::string& icon, std::string& error) {
  if (icon.empty()) {
    error = "no picture to attach";
    return false;
  }
  if (!iconImg) {
    error = "the sheet has no place for a picture";
    return false;
  }
  Show(caption, text, icon);
  return true;
}

void ShareSheet::Open(const std::string& caption, const std::string& text) {
  Show(caption, text, "");
}

void ShareSheet::Show(const std::string& caption, const std::string& text,
                      const std::string& icon) {
  text_ = text;
  if (captionTxt) captionTxt->text = caption;
  if (bodyTxt) bodyTxt->text = text;
  // An empty name switches the picture object off; otherwise a share without a picture would still
  // show the one from the share before.
  if (iconImg) {
    iconImg->sprite = icon;
    iconImg->gameObject().SetActive(!icon.empty());
  }
  if (panel) panel->SetActive(true);
  trace::Emit("share", {{"subject", caption}, {"text", text}, {"picture", !icon.empty()}});
}

void ShareSheet::CopyText() {
  runtime().platform().CopyText(text_);
  Close();
}

void ShareSheet::OpenStore() {
  if (!storeAddress.empty()) runtime().platform().OpenUrl(storeAddress);
  Close();
}

void ShareSheet::Close() {
  if (panel) panel->SetActive(false);
}

bool ShareSheet::isOpen() const { return panel && panel->activeSelf(); }

}  // namespace ps
