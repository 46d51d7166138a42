// Where a run's trace goes: a file, or standard output for "-". One JSON
// object a line, flushed at once so a killed run keeps every line written.
#pragma once

#include <fstream>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace ps::app {

class TraceFile {
 public:
  // Null with `error` set when the file cannot be opened for writing.
  static std::unique_ptr<TraceFile> Open(const std::string& path, std::ostream& standardOutput,
                                         std::string& error);

  void Write(const nlohmann::json& line);
  // True once a write has failed (a full disk); later lines are dropped.
  bool failed() const { return failed_; }
  const std::string& path() const { return path_; }

 private:
  TraceFile(std::string path, std::ostream* out) : path_(std::move(path)), out_(out) {}

  std::string path_;
  std::ofstream file_;
  std::ostream* out_;
  bool failed_ = false;
};

// While alive, the trace and every log line (as "log" events) go to `file`.
class TraceRecording {
 public:
  explicit TraceRecording(TraceFile& file);
  ~TraceRecording();
  TraceRecording(const TraceRecording&) = delete;
  TraceRecording& operator=(const TraceRecording&) = delete;

 private:
  int logListener_;
};

}  // namespace ps::app
