// The studio's analytics collector and remote values:
//   POST /collect (form fields "appid", "events": a JSON array of events)
//        keeps what arrives in memory, at most kMaxKept events;
//   GET  /collect answers everything kept so far, one JSON array, for tests;
//   GET  /remote?appid=ID answers remote/ID.json under the root.
#pragma once

#include <httplib.h>

#include "studio_options.h"

namespace studio {

constexpr std::size_t kMaxKept = 10000;

void InstallAnalyticsRoutes(httplib::Server& server, const Options& options);

}  // namespace studio
