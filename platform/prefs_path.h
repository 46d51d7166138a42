// Where the player's saved progress lives by default.
#pragma once

#include <string>

namespace ps {

// $XDG_DATA_HOME/parkshift/prefs.sqlite3 when XDG_DATA_HOME is set and not
// empty, else $HOME/.local/share/parkshift/prefs.sqlite3, else
// ./parkshift-prefs.sqlite3 (no home at all, as in some sandboxes).
std::string DefaultPrefsPath();

}  // namespace ps
