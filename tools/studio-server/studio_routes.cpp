/*
 * Answers configuration and picture requests from files under the root, unless a fault answers
 * first. A pre-routing handler tries Fault and then PictureFault, and a request that both decline
 * goes on to the routes. The routes check the name before they touch the disk and read the file
 * anew for each request, so edits show without a restart. Their answers go out through Send, which
 * is where --trickle takes effect.
 */
#include "studio_routes.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "picture_faults.h"

namespace studio {
namespace {

// Compares plain ASCII ranges, so the locale has no say. '/' is left out, and ValidImagePath
// relies on that when it checks piece by piece.
bool NameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

// An empty file gives an empty string, while one that cannot be opened gives nothing, so callers
// can tell "empty" from "missing". Binary mode keeps picture bytes as they are.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return s.str();
}

// The match is case-sensitive: "a.PNG" goes out as text/plain. The length test comes first, so the
// subtraction cannot wrap on a short path.
std::string ContentType(const std::string& path) {
  auto ends = [&](const char* ext) {
    const std::string e(ext);
    return path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
  };
  if (ends(".png")) return "image/png";
  if (ends(".jpg") || ends(".jpeg")) return "image/jpeg";
  return "text/plain";
}

// The body as it is, or a few bytes at a time under --trickle.
void Send(httplib::Response& res, const Options& o, int status, std::string body,
          const std::string& type) {
  res.status = status;
  if (o.trickleMs <= 0) {
    res.set_content(std::move(body), type.c_str());
    return;
  }
  // The provider runs after the handler has returned, so it shares ownership of the body instead
  // of pointing at a local.
  auto shared = std::make_shared<std::string>(std::move(body));
  const int gap = o.trickleMs;
  res.set_chunked_content_provider(
      type, [shared, gap](std::size_t offset, httplib::DataSink& sink) {
        // `offset` counts the bytes sent so far. A body of 40 bytes goes out as 16, 16 and 8, with
        // a pause before each piece, and the next call ends it.
        if (offset >= shared->size()) {
          sink.done();
          return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(gap));
        const std::size_t n = std::min<std::size_t>(16, shared->size() - offset);
        return sink.write(shared->data() + offset, n);
      });
}

// Answers in place of the routes when a fault says so.
bool Fault(const httplib::Request& req, httplib::Response& res, const Options& o) {
  // The delay does not settle the request: it comes before the other faults and adds to whichever
  // of them answers, or to the normal answer.
  if (o.delaySeconds > 0)
    std::this_thread::sleep_for(std::chrono::duration<double>(o.delaySeconds));
  // From here the first fault that is on wins: status, then oversize, then the redirects.
  if (o.status) {
    Send(res, o, o.status, "status " + std::to_string(o.status) + "\n", "text/plain");
    return true;
  }
  if (o.oversize > 0) {
    const long long total = o.oversize;
    res.status = 200;
    // Chunked, so no length warns the client: it must stop reading by itself.
    res.set_chunked_content_provider(
        "application/octet-stream", [total](std::size_t offset, httplib::DataSink& sink) {
          const auto sent = static_cast<long long>(offset);
          if (sent >= total) {
            sink.done();
            return true;
          }
          static const std::string block(16 * 1024, 'x');
          // The last block is cut to fit: for 20000 bytes, 16384 go first and then 3616.
          const auto n = static_cast<std::size_t>(
              std::min<long long>(static_cast<long long>(block.size()), total - sent));
          return sink.write(block.data(), n);
        });
    return true;
  }
  // A target on this server (a path) is served, so a redirect can be followed.
  if (!o.redirectTo.empty() && req.path != o.redirectTo) {
    // A full URL never equals a request path starting with "/", so with one every such request is
    // redirected.
    res.set_redirect(o.redirectTo, 302);
    return true;
  }
  if (o.redirectLoop) {
    res.set_redirect(req.path, 302);
    return true;
  }
  if (o.redirectHops >= 0) {
    // The count left travels in the path. With 2 hops, the first request goes to /hop/1, that one
    // to /hop/0, and /hop/0 answers "arrived". A /hop/ path without a number reads as 0 and ends
    // the chain too.
    int left = o.redirectHops;
    if (req.path.rfind("/hop/", 0) == 0) left = std::atoi(req.path.c_str() + 5);
    if (left <= 0) {
      Send(res, o, 200, "arrived\n", "text/plain");
    } else {
      res.set_redirect("/hop/" + std::to_string(left - 1), 302);
    }
    return true;
  }
  return false;
}

}  // namespace

// An id of dots alone passes, but with ".txt" added it is still a plain file name inside config/.
bool ValidAppId(const std::string& id) {
  return !id.empty() && id.size() <= 128 && std::all_of(id.begin(), id.end(), NameChar);
}

// Checks the path one piece at a time: "promo/a.png" is tested as "promo" and "a.png". A leading,
// trailing or doubled slash makes an empty piece, which is refused, so the path can be neither
// absolute nor climb out with "..".
bool ValidImagePath(const std::string& path) {
  if (path.empty() || path.size() > 512) return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    const std::string piece =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (piece.empty() || piece == "." || piece == ".." ||
        !std::all_of(piece.begin(), piece.end(), NameChar))
      return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

void InstallRoutes(httplib::Server& server, const Options& options) {
  // The handlers run long after this call, so each captures its own copy and the caller's Options
  // need not live on.
  const Options o = options;
  server.set_pre_routing_handler([o](const httplib::Request& req, httplib::Response& res) {
    return Fault(req, res, o) || PictureFault(req, res, o)
               ? httplib::Server::HandlerResponse::Handled
               : httplib::Server::HandlerResponse::Unhandled;
  });
  // A missing, malformed or unknown app id gets the same 404.
  server.Post("/config", [o](const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.has_param("appid") ? req.get_param_value("appid") : "";
    std::optional<std::string> record;
    if (ValidAppId(id)) record = ReadFile(o.root + "/config/" + id + ".txt");
    if (!record) {
      Send(res, o, 404, "no configuration for this app id\n", "text/plain");
      return;
    }
    Send(res, o, 200, std::move(*record), "text/plain");
  });
  // The group takes slashes as well, so pictures may lie in subdirectories, and the name needs the
  // path check rather than ValidAppId.
  server.Get("/images/(.+)", [o](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    std::optional<std::string> bytes;
    if (ValidImagePath(name)) bytes = ReadFile(o.root + "/images/" + name);
    if (!bytes) {
      Send(res, o, 404, "no such picture\n", "text/plain");
      return;
    }
    Send(res, o, 200, std::move(*bytes), ContentType(name));
  });
}

}  // namespace studio
