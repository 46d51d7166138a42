/*
 * Writes the trace as one JSON object a line and connects it to the program's events.
 * TraceRecording installs a sink that passes trace lines to TraceFile::Write, and a log listener
 * that emits messages as trace events, so both reach the output by one path. After a failed write,
 * later lines are dropped.
 */
#include "app/trace_file.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "core/log.h"
#include "core/trace.h"

namespace ps::app {
namespace {

const char* LevelName(log::Level level) {
  switch (level) {
    case log::Level::kDebug:
      return "debug";
    case log::Level::kInfo:
      return "info";
    case log::Level::kWarn:
      return "warn";
    case log::Level::kError:
      return "error";
  }
  return "info";
}

}  // namespace

std::unique_ptr<TraceFile> TraceFile::Open(const std::string& path, std::ostream& standardOutput,
                                           std::string& error) {
  // The caller's stream is only borrowed and must outlive this object.
  if (path == "-") return std::unique_ptr<TraceFile>(new TraceFile(path, &standardOutput));
  std::unique_ptr<TraceFile> f(new TraceFile(path, nullptr));
  errno = 0;
  f->file_.open(path, std::ios::out | std::ios::trunc);
  if (!f->file_) {
    error = errno != 0 ? std::strerror(errno) : "cannot open for writing";
    return nullptr;
  }
  // Points into the object itself, which stays put on the heap behind its unique_ptr.
  f->out_ = &f->file_;
  return f;
}

void TraceFile::Write(const nlohmann::json& line) {
  if (failed_) return;
  // "t" and "ev" first: the trace is read by people too.
  nlohmann::ordered_json ordered = nlohmann::ordered_json::object();
  for (const char* key : {"t", "ev"})
    if (auto it = line.find(key); it != line.end()) ordered[key] = *it;
  for (auto& [k, v] : line.items())
    if (k != "t" && k != "ev") ordered[k] = v;
  // Log text may hold any bytes; a bad sequence must not end the run.
  *out_ << ordered.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Flushed before the check, so a failure in writing out the buffer shows at this line.
  out_->flush();
  if (!*out_) failed_ = true;
}

TraceRecording::TraceRecording(TraceFile& file)
    : logListener_(log::AddListener([](log::Level level, std::string_view msg) {
        trace::Emit("log", {{"level", LevelName(level)}, {"msg", msg}});
      })) {
  // The sink keeps a reference, so the file must outlive the recording.
  trace::SetSink([&file](const nlohmann::json& line) { file.Write(line); });
}

TraceRecording::~TraceRecording() {
  trace::SetSink(nullptr);
  log::RemoveListener(logListener_);
}

}  // namespace ps::app
