/*
 * Collects posted analytics events in memory and serves each app's remote values from a JSON file.
 * The two /collect handlers share one store behind a mutex, which lives as long as the handlers do
 * and is lost on a restart. The /remote handler shares nothing and reads its file at each request,
 * so edits show at once.
 */
#include "analytics_routes.h"

#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "studio_routes.h"

namespace studio {
namespace {

// The server runs handlers on several threads, so `events` may be touched only with `mutex` held.
struct Kept {
  std::mutex mutex;
  nlohmann::json events = nlohmann::json::array();
};

void Reply(httplib::Response& res, int status, const std::string& body, const char* type) {
  res.status = status;
  res.set_content(body, type);
}

}  // namespace

void InstallAnalyticsRoutes(httplib::Server& server, const Options& options) {
  auto kept = std::make_shared<Kept>();
  server.Post("/collect", [kept](const httplib::Request& req, httplib::Response& res) {
    const std::string text = req.has_param("events") ? req.get_param_value("events") : "";
    // With exceptions off, bad JSON yields a discarded value; that is no array, so the test below
    // also covers a missing field.
    const auto events = nlohmann::json::parse(text, nullptr, false);
    if (!events.is_array()) {
      Reply(res, 400, "events: expected a JSON array\n", "text/plain");
      return;
    }
    std::lock_guard lock(kept->mutex);
    for (const auto& e : events) {
      // The earliest events stay; once the store is full, the rest of the batch is dropped.
      if (kept->events.size() >= kMaxKept) break;
      kept->events.push_back(e);
    }
    Reply(res, 200, "kept " + std::to_string(events.size()) + "\n", "text/plain");
  });
  server.Get("/collect", [kept](const httplib::Request&, httplib::Response& res) {
    std::lock_guard lock(kept->mutex);
    Reply(res, 200, kept->events.dump(), "application/json");
  });
  // Copied because the handler outlives this call and must not refer to `options`.
  const std::string root = options.root;
  server.Get("/remote", [root](const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.has_param("appid") ? req.get_param_value("appid") : "";
    std::ifstream in;
    if (ValidAppId(id)) in.open(root + "/remote/" + id + ".json", std::ios::binary);
    if (!in) {
      Reply(res, 404, "no remote values for this app id\n", "text/plain");
      return;
    }
    std::ostringstream s;
    s << in.rdbuf();
    Reply(res, 200, s.str(), "application/json");
  });
}

}  // namespace studio
