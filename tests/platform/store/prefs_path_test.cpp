/*
 * Runs DefaultPrefsPath against a table of XDG_DATA_HOME and HOME values, using scoped guards that
 * set both variables for one row and put the old environment back before the next.
 */
#include "platform/store/prefs_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace ps {
namespace {

// Sets (or, with nullptr, unsets) a variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer from getenv may not survive the setenv below. An
    // empty old_ means the variable was unset, which the destructor keeps apart from set but
    // empty.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultPrefsPathTest, PicksTheFirstUsableLocation) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data", "/home/p", "/data/parkshift/prefs.sqlite3"},
      {"/data/", "/home/p", "/data/parkshift/prefs.sqlite3"},
      {"", "/home/p", "/home/p/.local/share/parkshift/prefs.sqlite3"},
      {nullptr, "/home/p", "/home/p/.local/share/parkshift/prefs.sqlite3"},
      {nullptr, "", "./parkshift-prefs.sqlite3"},
      {"", nullptr, "./parkshift-prefs.sqlite3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") +
                 " HOME=" + (c.home ? c.home : "(unset)"));
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DefaultPrefsPath(), c.expected);
  }
}

}  // namespace
}  // namespace ps
