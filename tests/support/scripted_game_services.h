// The game-services SDK as a scripted double: every call is recorded as
// "Operation argument"; an interactive sign-in waits for the test to
// Confirm() or Cancel() it, a silent one succeeds when `remembered` is set.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/game_services_sdk.h"

namespace ps::testing {

// Callbacks run before the call that was given them returns, except for an interactive sign-in
// made while signed out, which is held in `pending`.
class ScriptedGameServices : public GameServicesSdk {
 public:
  void Initialize(const GameServicesClientConfig& c) override {
    config = c;
    calls.push_back("Initialize");
  }
  void SetDebugLog(bool on) override { calls.push_back(on ? "DebugLog on" : "DebugLog off"); }
  void Activate() override { calls.push_back("Activate"); }
  void Authenticate(bool interactive, Done done) override {
    calls.push_back(interactive ? "Authenticate interactive" : "Authenticate silent");
    // Someone already signed in gets a yes for either kind of request; `remembered` counts only
    // for a silent one. The flag is set before the callback, so the callback already sees the
    // player as signed in.
    if (authenticated || (!interactive && remembered)) {
      authenticated = true;
      done(true);
    } else if (!interactive) {
      done(false);
    } else {
      pending.push_back(std::move(done));
    }
  }
  bool IsAuthenticated() const override { return authenticated; }
  void ReportScore(long long score, const std::string& board, Done done) override {
    calls.push_back("ReportScore " + std::to_string(score) + " " + board);
    done(true);
  }
  void LoadScores(const std::string& board,
                  std::function<void(std::vector<LeaderboardScore>)> done) override {
    calls.push_back("LoadScores " + board);
    done({});
  }
  void ReportProgress(const std::string& id, double progress, Done done) override {
    // The cast drops the fraction, so a progress of 99.9 is recorded as 99.
    calls.push_back("ReportProgress " + id + " " + std::to_string(static_cast<int>(progress)));
    done(true);
  }
  void ResetAchievements(Done done) override {
    calls.push_back("ResetAchievements");
    done(true);
  }
  void LoadAchievements(std::function<void(std::vector<AchievementState>)> done) override {
    calls.push_back("LoadAchievements");
    done(achievements);
  }
  void ShowLeaderboardUI(const std::string& board) override {
    calls.push_back("ShowLeaderboardUI " + board);
  }
  void ShowAchievementsUI() override { calls.push_back("ShowAchievementsUI"); }

  // The player's answer to the oldest open question.
  void Confirm() { Answer(true); }
  void Cancel() { Answer(false); }
  int Count(const std::string& call) const {
    int n = 0;
    // Matches whole entries: a score of 50 on board b is found as "ReportScore 50 b", not by the
    // operation alone.
    for (const auto& c : calls) n += c == call;
    return n;
  }

  std::vector<std::string> calls;
  std::vector<Done> pending;
  bool remembered = false, authenticated = false;
  GameServicesClientConfig config;
  // Five default-built states, handed to each LoadAchievements as they then stand; a test changes
  // them beforehand to script progress.
  std::vector<AchievementState> achievements = std::vector<AchievementState>(5);

 private:
  void Answer(bool yes) {
    // With no open question, Confirm() and Cancel() do nothing.
    if (pending.empty()) return;
    // Taken out of the list before it runs, so a callback that asks to sign in again can add to
    // `pending` and is not removed in place of the answered one.
    Done done = std::move(pending.front());
    pending.erase(pending.begin());
    // A refusal leaves the flag as it was.
    if (yes) authenticated = true;
    done(yes);
  }
};

}  // namespace ps::testing
