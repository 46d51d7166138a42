/*
 * Decides whether an address may be opened, and in what form. ResolveOpenAddress first checks the
 * text as a whole, then splits off the scheme and applies that scheme's rule. Web addresses pass
 * unchanged, a store link is rebuilt from its checked package id, and the rest come back with a
 * reason.
 */
#include "core/open_address.h"

#include <algorithm>
#include <cctype>

namespace ps {
namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// RFC 3986's unreserved and reserved characters and '%': what a web address
// may hold unescaped. Everything else (spaces, quotes, control characters,
// bytes past ASCII) is refused rather than guessed at.
bool IsAddressChar(char c) {
  if (IsAlpha(c) || IsDigit(c)) return true;
  return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values other than EOF, which a plain char may hold, so
  // the characters go in unsigned.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

OpenAddress Refuse(std::string why) { return {false, {}, std::move(why)}; }

}  // namespace

bool IsPackageId(std::string_view id) {
  if (id.empty() || id.size() > 255) return false;
  int names = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = id.find('.', start);
    // For the last name the count is npos, which substr cuts to the end of the text.
    const std::string_view name =
        id.substr(start, dot == std::string_view::npos ? dot : dot - start);
    // Catches leading, trailing and doubled dots: "a..b" splits into "a", "" and "b" and fails at
    // the second.
    if (name.empty() || !IsAlpha(name[0])) return false;
    for (char c : name)
      if (!IsAlpha(c) && !IsDigit(c) && c != '_') return false;
    ++names;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return names >= 2;
}

std::string StoreWebAddress(std::string_view packageId) {
  return std::string(kStoreWebHost) + "/store/apps/details?id=" + std::string(packageId);
}

OpenAddress ResolveOpenAddress(std::string_view address) {
  if (address.empty()) return Refuse("empty address");
  if (address.size() > kMaxOpenAddress)
    return Refuse("longer than " + std::to_string(kMaxOpenAddress) + " characters");
  // The opener would take it for one of its own options.
  if (address[0] == '-') return Refuse("starts with '-'");
  for (char c : address)
    if (!IsAddressChar(c)) return Refuse("holds a character a web address may not");

  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos) return Refuse("no scheme");
  const std::string scheme = Lower(address.substr(0, colon));
  const std::string_view rest = address.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    // A host must follow: "https:relative" or "https:///x" name no page.
    if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/' || rest[2] == '?' ||
        rest[2] == '#')
      return Refuse("no host");
    return {true, std::string(address), {}};
  }
  if (scheme == "market") {
    constexpr std::string_view kDetails = "//details?id=";
    if (rest.substr(0, kDetails.size()) != kDetails) return Refuse("not a store details link");
    const std::string_view id = rest.substr(kDetails.size());
    // The id is all that follows the prefix, so an extra parameter as in "a.b&c=d" is refused for
    // its '&'.
    if (!IsPackageId(id)) return Refuse("not a package id");
    return {true, StoreWebAddress(id), {}};
  }
  return Refuse("scheme '" + scheme + "' is not opened");
}

}  // namespace ps
