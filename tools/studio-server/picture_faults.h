// The picture faults (--picture-fault KIND): what a broken or hostile
// picture server answers for /images/NAME, whatever NAME is; other paths
// are served as usual, so a game run gets its configuration and then meets
// the fault in every promotion picture.
#pragma once

#include <httplib.h>

#include <string>

#include "studio_options.h"

namespace studio {

// The kinds --picture-fault takes.
bool ValidPictureFault(const std::string& kind);
// Answers `req` when a picture fault is on and it asks for a picture.
bool PictureFault(const httplib::Request& req, httplib::Response& res, const Options& o);

}  // namespace studio
