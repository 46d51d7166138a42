// The run's event trace: one JSON object per event with the unscaled time
// "t" and the kind "ev". The app writes it to a file for e2e tests and for
// anyone checking a run by hand; without a sink nothing is built.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

namespace ps::trace {

using Sink = std::function<void(const nlohmann::json&)>;
void SetSink(Sink sink);
bool enabled();
// Adds "t" and "ev" to `fields` and hands it to the sink.
void Emit(std::string_view ev, nlohmann::json fields = nlohmann::json::object());

}  // namespace ps::trace
