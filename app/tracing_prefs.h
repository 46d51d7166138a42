// A store that reports every change to the trace and passes everything on
// to the store it wraps.
#pragma once

#include "core/prefs.h"

namespace ps::app {

// Each Set* emits {"ev":"pref","key":K,"value":V} with V typed as stored;
// DeleteKey emits {"ev":"pref","key":K,"deleted":true} and DeleteAll
// {"ev":"pref","deletedAll":true}. Reads are not traced.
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
  void BeginBatch() override { inner_.BeginBatch(); }
  void CommitBatch() override { inner_.CommitBatch(); }
  PrefsNotice TakeNotice() override { return inner_.TakeNotice(); }

 private:
  Prefs& inner_;
};

}  // namespace ps::app
