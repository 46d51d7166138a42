// The share sheet drawn in the game: the caption, the shared text and the
// picture over the game, with the two things a desktop can do with a share:
// copy the text to the clipboard, or open the store page it links to. The
// scene builds its widgets (scenes/share_sheet.cpp) and wires them here;
// its `panel` is up while the sheet is open.
#pragma once

#include <string>

#include "core/component.h"

namespace ps {

class Image;
class Text;

class ShareSheet : public Component {
 public:
  GameObject* panel = nullptr;
  Text* captionTxt = nullptr;
  Text* bodyTxt = nullptr;
  Image* iconImg = nullptr;  // where the picture goes

  // Shows the sheet with the picture `icon` (a sprite name); false with
  // `error` set, and the sheet left as it was, when the picture cannot be
  // attached (none named, or no place for it).
  bool OpenWithPicture(const std::string& caption, const std::string& text, const std::string& icon,
                       std::string& error);
  // Shows the sheet without a picture.
  void Open(const std::string& caption, const std::string& text);
  // The buttons: each closes the sheet.
  void CopyText();
  void OpenStore();
  void Close();

  bool isOpen() const;
  const std::string& text() const { return text_; }
  // What OPEN STORE opens; the sharer sets it with the text.
  std::string storeAddress;

 private:
  void Show(const std::string& caption, const std::string& text, const std::string& icon);
  std::string text_;
};

}  // namespace ps
