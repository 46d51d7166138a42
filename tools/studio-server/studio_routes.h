// What the studio server answers: the configuration record of an app id,
// the promotion pictures, and the faults the options turn on.
#pragma once

#include <httplib.h>

#include <string>

#include "studio_options.h"

namespace studio {

// Letters, digits, '.', '_' and '-' only, so config/ID.txt stays in config/.
bool ValidAppId(const std::string& id);
// A relative path of such names, none of them "." or "..".
bool ValidImagePath(const std::string& path);

void InstallRoutes(httplib::Server& server, const Options& options);

}  // namespace studio
