// The order of the full scan's steps, which positions switch them on, and
// what Stop leaves undone, on a window that records what it was asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/logic/FullScan.h"
#include "tests/support/ScriptedHost.h"

namespace nx::test {
namespace {

// Stands in for the main window: each request is appended to trail as a short word. The scripted
// host holds the settings, messages, answers and current section.
class RecordingWindow : public FullScanWindow {
public:
  ScriptedHost host;
  std::vector<std::string> trail;
  // Stop pressed while this section scans.
  std::optional<SectionCode> stopDuring;

  SectionHost& Host() override { return host; }
  void SetFullScanRunning(bool running) override {
    host.fullScanRunning = running;
    trail.push_back(running ? "running" : "done");
  }
  // Only expansions are recorded, as "open" plus the group number; collapses leave no trace.
  void SetGroupExpanded(SectionGroup group, bool expanded) override {
    if (expanded) trail.push_back("open " + std::to_string(static_cast<int>(group)));
  }
  void ChooseSection(SectionCode code) override {
    host.current = code;
    trail.emplace_back(CodeText(code));
  }
  // Clearing the host's running flag while the stopDuring section is current acts as Stop pressed
  // during that section's scan.
  void ClickAction(int button) override {
    trail.push_back("action " + std::to_string(button));
    if (host.current == stopDuring) host.fullScanRunning = false;
  }
  // Every section scans on its own here; the shared walk has its own test.
  std::unique_ptr<DriveScan> DriveScanOf(SectionCode) override { return nullptr; }
  // DriveScanOf returns nullptr, so every section in these trails is scanned through ClickAction,
  // and none of them records "shared scan".
  void ClickScan(const std::function<void()>&) override { trail.push_back("shared scan"); }
  void CheckAllRows(bool check) override { trail.push_back(check ? "check all" : "uncheck all"); }
  void RunFullScanClean() override { trail.push_back("clean " + std::string(CodeText(*host.current))); }
};

// Stores the position string as the FullScan setting, runs the scan, and returns everything the
// window recorded.
std::vector<std::string> Scan(RecordingWindow& window, const std::string& fullScan, bool automatic = false) {
  window.host.settings.FullScan = fullScan;
  RunFullScan(window, automatic);
  return window.trail;
}

using Trail = std::vector<std::string>;

TEST(FullScan, EveryPositionOnRunsTheSectionsAndCleansInOrder) {
  RecordingWindow window;
  window.host.rows = {ResultRow{}};  // a favorite to check
  // With all eighteen positions on, each section is chosen and most are scanned with button 4.
  // Some are followed by check all and their clean. The trail ends by opening the last section's
  // group and choosing that section again before "done".
  EXPECT_EQ(Scan(window, std::string(18, '1')),
            (Trail{"running",  "open 0",      "SC",        "action 4", "IP",       "action 4", "TF",
                   "action 4", "RB",          "action 4",  "clean RB", "DF",       "action 4", "open 1",
                   "CA",       "action 4",    "check all", "clean CA", "CO",       "action 4", "check all",
                   "clean CO", "FA",          "action 4",  "clean FA", "open 2",   "HI",       "check all",
                   "clean HI", "uncheck all", "open 3",    "UE",       "action 4", "AS",       "action 4",
                   "AC",       "action 4",    "check all", "clean AC", "open 3",   "AC",       "done"}));
  // A full scan first asks whether to continue and ends with the completion message, leaving the
  // host idle.
  EXPECT_EQ(window.host.messages,
            (std::vector<std::string>{"Continue?: " + Text(Str::FullScanQuestion), "Message: Scan completed."}));
  EXPECT_TRUE(window.host.idle);
}

TEST(FullScan, CleanPositionsDoNothingWithoutTheirSection) {
  struct Case {
    const char* fullScan;
    Trail sections;  // the trail without the group steps
  } cases[] = {
      {"000000000000000000", {"running", "done"}},
      {"000010000000000000", {"running", "done"}},  // 5 without 4
      {"000000000000000001", {"running", "done"}},  // 18 without 17
      {"111101010101011",
       {"running",  "SC",       "action 4", "IP",       "action 4", "TF",  "action 4", "RB",
        "action 4", "CA",       "action 4", "CO",       "action 4", "FA",  "action 4", "HI",
        "UE",       "action 4", "AS",       "action 4", "AS",       "done"}},  // the setup's default: no duplicates, no
                                                                               // auto complete, no cleaning
      {"0000000000001", {"running", "done"}},                                  // 13 without 12
  };
  // Group steps are dropped, so only sections, actions and cleans are compared. A string shorter
  // than eighteen leaves the missing positions off.
  for (const Case& c : cases) {
    RecordingWindow window;
    Trail trail;
    for (const std::string& step : Scan(window, c.fullScan))
      if (!step.starts_with("open")) trail.push_back(step);
    EXPECT_EQ(trail, c.sections) << c.fullScan;
    EXPECT_EQ(window.host.messages.back(), "Message: Scan completed.") << c.fullScan;
  }
}

TEST(FullScan, StopDuringAScanSkipsEveryLaterStepAndItsClean) {
  RecordingWindow window;
  window.stopDuring = SectionCode::TF;
  Trail trail = Scan(window, std::string(18, '1'));
  // Stop during TF skips RB, DF and every later group. The trail still reopens group 0 and chooses
  // TF again before "done".
  EXPECT_EQ(trail,
            (Trail{"running", "open 0", "SC", "action 4", "IP", "action 4", "TF", "action 4", "open 0", "TF", "done"}));
  EXPECT_EQ(window.host.messages.back(), "Message: Scan terminated by user.");

  RecordingWindow recycleBin;
  recycleBin.stopDuring = SectionCode::RB;
  // "000110" switches on positions 4 and 5, the RB scan and its clean. Stopping during RB means no
  // clean RB follows.
  trail = Scan(recycleBin, "000110");
  EXPECT_EQ(std::count(trail.begin(), trail.end(), "clean RB"), 0);
}

TEST(FullScan, OnlyYesStartsItAndTheAutomaticScanNeverAsks) {
  // Answers 2 and 0 to the opening question leave the trail empty, not even "running".
  for (int answer : {2, 0}) {
    RecordingWindow window;
    window.host.messageAnswers = {answer};
    EXPECT_TRUE(Scan(window, std::string(18, '1')).empty()) << answer;
  }
  RecordingWindow automatic;
  // An automatic scan with only position 3 on asks nothing and scans TF alone. It still opens
  // groups 1 to 3 in passing, then returns to TF.
  Trail trail = Scan(automatic, "001", true);
  EXPECT_EQ(trail,
            (Trail{"running", "open 0", "TF", "action 4", "open 1", "open 2", "open 3", "open 0", "TF", "done"}));
  EXPECT_TRUE(automatic.host.messages.empty());
}

TEST(FullScan, PositionsBeyondTheSettingAreOff) {
  // Positions count from 1, so position 0 and any position beyond the string's length are off.
  EXPECT_TRUE(FullScanStepOn("001", 3));
  EXPECT_FALSE(FullScanStepOn("001", 4));
  EXPECT_FALSE(FullScanStepOn("001", 0));
  EXPECT_FALSE(AnyFullScanStep(""));
  // A string whose ones all fall on clean positions starts no step, while a one at position 17
  // does.
  EXPECT_FALSE(AnyFullScanStep("000010101000100001"));  // clean positions alone
  EXPECT_TRUE(AnyFullScanStep("00000000000000001"));
}

}  // namespace
}  // namespace nx::test
