/*
 * Turns the argument list into an Options value, or into one error message. ParseOptions walks the
 * arguments once, left to right, and stops at the first bad one; numbers go through Number and
 * picture fault kinds through ValidPictureFault. An option given twice keeps its last value, and
 * different faults may be combined, since nothing here rules that out.
 */
#include "studio_options.h"

#include <charconv>

#include "picture_faults.h"

namespace studio {

// The extern declaration in the header gives this const external linkage. The default port and the
// fault kinds are spelled out by hand, so they must be kept in step with kDefaultPort and
// ValidPictureFault.
const char* const kUsage =
    "usage: studio-server --root DIR [--port N] [fault]\n"
    "  Serves POST /config (form field appid: DIR/config/APPID.txt) and GET /images/NAME\n"
    "  (DIR/images/NAME) on 127.0.0.1; --port 0 picks a free port. The first line out is\n"
    "  'listening on 127.0.0.1:PORT'. Port by default: 47810. Also the leaderboards and\n"
    "  achievements of DIR/games/APPID.json under /games (games_routes.h), kept in memory.\n"
    "  Analytics: POST /collect (form fields appid, events: a JSON array) keeps the events\n"
    "  in memory, GET /collect answers them; GET /remote?appid=APPID answers\n"
    "  DIR/remote/APPID.json (the remote values).\n"
    "faults (for tests; each applies to every request):\n"
    "  --delay SECONDS       answer late\n"
    "  --trickle MS          send the body 16 bytes at a time, MS milliseconds apart\n"
    "  --status CODE         answer with this status\n"
    "  --oversize BYTES      answer with a body of this many bytes\n"
    "  --redirect URL        answer with a redirect to URL (file:// too); a path of this\n"
    "                        server is itself served\n"
    "  --redirect-hops N     redirect through N hops, then answer \"arrived\"\n"
    "  --redirect-loop       redirect to the same address forever\n"
    "  --close               close each connection without answering\n"
    "  --tls CERT KEY        speak https with this certificate and key\n"
    "picture faults (for tests; GET /images/... only, the configuration is served):\n"
    "  --picture-fault trickle      16 bytes every 0.25 s, never ending\n"
    "  --picture-fault huge         100 MiB, chunked (no length given)\n"
    "  --picture-fault huge-length  a declared length of 100 MiB\n"
    "  --picture-fault html         an HTML page, whatever the name\n"
    "  --picture-fault broken       a PNG header over data that is not a picture\n"
    "  --picture-fault giant        a PNG of 5000 x 5000 by its header\n";

namespace {
// The whole text must be a number: "80x" stops at the x, before the end, and is refused, as are an
// empty text, a leading "+" or space, and a value too large for T.
template <class T>
bool Number(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}
}  // namespace

// `error` must be empty on entry, because the check after each option takes a filled one for a
// message already given.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves `i` on to the value, so the loop does not read it as an option. `a` still refers to
    // the option itself, which keeps the messages right.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    bool ok = true;
    if (a == "--root") {
      ok = value(o.root);
    } else if (a == "--port") {
      // The order of the tests matters: the text is fetched, then parsed, and the range is checked
      // on a parsed number.
      ok = value(v) && Number(v, o.port) && o.port >= 0 && o.port <= 65535;
    } else if (a == "--delay") {
      ok = value(v) && Number(v, o.delaySeconds) && o.delaySeconds >= 0;
    } else if (a == "--trickle") {
      ok = value(v) && Number(v, o.trickleMs) && o.trickleMs > 0;
    } else if (a == "--status") {
      ok = value(v) && Number(v, o.status) && o.status >= 100 && o.status <= 599;
    } else if (a == "--oversize") {
      ok = value(v) && Number(v, o.oversize) && o.oversize > 0;
    } else if (a == "--redirect") {
      ok = value(o.redirectTo) && !o.redirectTo.empty();
    } else if (a == "--redirect-hops") {
      // 0 is a valid count and answers "arrived" at once; the default of -1 is what means no hops
      // fault.
      ok = value(v) && Number(v, o.redirectHops) && o.redirectHops >= 0;
    } else if (a == "--redirect-loop") {
      o.redirectLoop = true;
    } else if (a == "--tls") {
      // Takes two values in a row; with the key left out, the second call reports that --tls needs
      // a value.
      ok = value(o.tlsCert) && value(o.tlsKey);
    } else if (a == "--picture-fault") {
      ok = value(o.pictureFault) && ValidPictureFault(o.pictureFault);
    } else if (a == "--close") {
      o.close = true;
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
    // A missing value has filled `error` already; an empty one here means the value was there but
    // did not pass.
    if (!ok) {
      if (error.empty()) error = "bad value for " + a;
      return std::nullopt;
    }
  }
  // Checked after the loop, as --root may stand anywhere; this also refuses an empty directory
  // name.
  if (o.root.empty()) {
    error = "--root is needed";
    return std::nullopt;
  }
  return o;
}

}  // namespace studio
