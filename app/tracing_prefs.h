// A store that reports every change to the trace and passes everything on
// to the store it wraps.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "core/prefs.h"

namespace ps::app {

// Each Set* emits {"ev":"pref","key":K,"value":V} with V typed as stored;
// DeleteKey emits {"ev":"pref","key":K,"deleted":true} and DeleteAll
// {"ev":"pref","deletedAll":true}. Reads are not traced. The changes of a
// batch are traced when it ends, so a traced change is one the store keeps
// even if the process is killed next.
class TracingPrefs : public Prefs {
 public:
  explicit TracingPrefs(Prefs& inner) : inner_(inner) {}

  int GetInt(std::string_view key, int fallback = 0) const override;
  float GetFloat(std::string_view key, float fallback = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view fallback = "") const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void BeginBatch() override;
  void CommitBatch() override;
  PrefsNotice TakeNotice() override { return inner_.TakeNotice(); }

 private:
  void Emit(nlohmann::json fields);

  Prefs& inner_;
  int batch_depth_ = 0;
  std::vector<nlohmann::json> held_;  // changes of the open batch
};

}  // namespace ps::app
