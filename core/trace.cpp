#include "core/trace.h"

#include "core/runtime.h"

namespace ps::trace {
namespace {
Sink& sink() {
  static Sink s;
  return s;
}
}  // namespace

void SetSink(Sink s) { sink() = std::move(s); }
bool enabled() { return static_cast<bool>(sink()); }

void Emit(std::string_view ev, nlohmann::json fields) {
  if (!sink()) return;
  nlohmann::json line = nlohmann::json::object();
  Runtime* rt = Runtime::Current();
  // Rounded to the millisecond: the trace is read by people too.
  double t = rt ? rt->clock().unscaledTime : 0.0;
  line["t"] = std::round(t * 1000.0) / 1000.0;
  line["ev"] = ev;
  for (auto& [k, v] : fields.items()) line[k] = v;
  sink()(line);
}

}  // namespace ps::trace
