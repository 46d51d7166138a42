// Where the player's saved progress lives by default, and whether a path can
// hold it.
#pragma once

#include <string>

namespace ps {

// $XDG_DATA_HOME/parkshift/prefs.sqlite3 when XDG_DATA_HOME is set and not
// empty, else $HOME/.local/share/parkshift/prefs.sqlite3, else
// ./parkshift-prefs.sqlite3 (no home at all, as in some sandboxes).
std::string DefaultPrefsPath();

// Why `path` cannot hold the store, or "" when it can: it must be a regular
// file (a symlink to one is fine) or a new file in a folder that takes new
// files. Missing folders on the way count as creatable when the nearest one
// that exists takes new files. Leaves nothing behind.
std::string PrefsPathProblem(const std::string& path);

}  // namespace ps
