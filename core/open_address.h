// Which addresses the game may hand to the browser: http and https pages as
// they are, a store link ("market://details?id=PKG") as the store's web page
// for PKG, nothing else. Addresses come from the studio's configuration, so
// anything that could reach a program other than the browser (file:,
// javascript:, intent:, an option for the opener) is refused.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ps {

inline constexpr std::string_view kStoreWebHost = "https://play.google.com";
inline constexpr std::size_t kMaxOpenAddress = 2048;

struct OpenAddress {
  bool allowed = false;
  std::string target;   // what the browser gets
  std::string refusal;  // why not, when refused
};

OpenAddress ResolveOpenAddress(std::string_view address);

// The store's web page of a package: kStoreWebHost + "/store/apps/details?id=" + id.
std::string StoreWebAddress(std::string_view packageId);

// A Java-style package id: two or more dot-separated names of letters,
// digits and '_', each starting with a letter.
bool IsPackageId(std::string_view id);

}  // namespace ps
