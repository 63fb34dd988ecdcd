// The full scan walks the scan drives once for Shortcuts, Temporary files and
// Duplicate files; each section still ends with the rows, totals, log lines
// and status texts its own scan gives, also when Stop ends the walk early.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/logic/FullScan.h"
#include "cleaners/files/DuplicateSection.h"
#include "cleaners/files/ShortcutSection.h"
#include "cleaners/files/TempFileSection.h"
#include "services/ShellLink.h"
#include "tests/support/FileSectionBed.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"

namespace nx::test {
namespace {

// Stop, as the window's button does it, also ends the full scan.
class StoppingHost : public ScriptedHost {
public:
  void ProcessMessages() override {
    ScriptedHost::ProcessMessages();
    if (stop) fullScanRunning = false;
  }
};

// The window of the full scan, with the sections' real operations; `shared`
// off makes it refuse the shared walk, so that each section walks on its own.
class Window : public FullScanWindow {
public:
  Window(std::map<SectionCode, SectionOperations>& operations, bool shared)
      : operations_(operations), shared_(shared) {}
  StoppingHost host;
  int walks = 0;  // shared walks made

  SectionHost& Host() override { return host; }
  void SetFullScanRunning(bool running) override { host.fullScanRunning = running; }
  void SetGroupExpanded(SectionGroup, bool) override {}
  void ChooseSection(SectionCode code) override { host.current = code; }
  void ClickAction(int button) override {
    auto found = operations_.find(*host.current);
    if (found != operations_.end() && found->second.actions[button - 1]) found->second.actions[button - 1](host);
  }
  std::unique_ptr<DriveScan> DriveScanOf(SectionCode code) override {
    auto found = operations_.find(code);
    return shared_ && found != operations_.end() && found->second.driveScan ? found->second.driveScan(host) : nullptr;
  }
  void ClickScan(const std::function<void()>& scan) override {
    ++walks;
    scan();
  }
  void CheckAllRows(bool) override {}
  void RunFullScanClean() override {}

private:
  std::map<SectionCode, SectionOperations>& operations_;
  bool shared_;
};

struct Bed : FileSectionBed {
  Bed() {
    world->WriteFile(f + "a.tmp", "12345");
    world->WriteFile(f + "empty.old", "");
    EXPECT_TRUE(world->files().MakeDirectory(f + "Sub"));
    world->WriteFile(f + "Sub\\b.bak", "bak");
    EXPECT_TRUE(WriteShortcutTarget(world->links(), f + "Sub\\broken.lnk", f + "Gone\\tool.exe"));
    EXPECT_TRUE(WriteShortcutTarget(world->links(), f + "fine.lnk", f + "a.tmp"));
    for (const char* folder : {"one", "two"}) {
      EXPECT_TRUE(world->files().MakeDirectory(f + folder));
      world->WriteFile(f + folder + "\\same.txt", "same");
      world->WriteFile(f + folder + "\\other.tmp~1", "x");
    }
    EXPECT_TRUE(world->files().MakeDirectory(f + "one\\Deep"));
    world->WriteFile(f + "one\\Deep\\c.tmp", "deep");
    operations[SectionCode::SC] = ShortcutOperations(file, world->links());
    operations[SectionCode::TF] = TempFileOperations(file);
    operations[SectionCode::DF] = DuplicateOperations(file);
  }

  // The full scan of Shortcuts, Temporary files and Duplicate files, every
  // scan logged; Stop pressed during the n-th pump when n is not 0.
  std::unique_ptr<Window> Scan(bool shared, int stopAtPump = 0) {
    auto window = std::make_unique<Window>(operations, shared);
    window->host.settings.ScanDriveLetters = {f.substr(0, 1)};
    window->host.settings.TempMasks = {"*.BAK", "*.OLD", "*.TMP", "*.*~*"};
    window->host.settings.LoggScans = true;
    window->host.settings.FullScan = "101000000000000100";
    window->host.stopAtPump = stopAtPump;
    RunFullScan(*window, true);
    return window;
  }

  std::map<SectionCode, SectionOperations> operations;
};

// Rows, totals, log lines, messages and the status texts of panel 0.
void ExpectSameScans(const Window& shared, const Window& own) {
  const SectionResults &a = shared.host.results, &b = own.host.results;
  for (SectionCode code : {SectionCode::SC, SectionCode::TF, SectionCode::DF})
    EXPECT_EQ(BuildRows(code, a), BuildRows(code, b)) << CodeText(code);
  EXPECT_EQ(a.sc.totalSize, b.sc.totalSize);
  EXPECT_EQ(a.tf.totalSize, b.tf.totalSize);
  EXPECT_EQ(a.df.duplicatesSize + " " + a.df.allFilesSize, b.df.duplicatesSize + " " + b.df.allFilesSize);
  EXPECT_EQ(shared.host.log, own.host.log);
  EXPECT_EQ(shared.host.status[0], own.host.status[0]);
  EXPECT_EQ(shared.host.states, own.host.states);
  EXPECT_EQ(shared.host.messages, own.host.messages);
}

bool Holds(const TextList& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

TEST(FullScanWalk, OneWalkGivesEverySectionWhatItsOwnScanGives) {
  Bed bed;
  auto shared = bed.Scan(true), own = bed.Scan(false);
  EXPECT_EQ(shared->walks, 3) << "each section ends in its own step";
  ExpectSameScans(*shared, *own);
  const SectionResults& found = shared->host.results;
  EXPECT_TRUE(Holds(found.sc.captions, bed.f + "Sub\\broken.lnk"));
  EXPECT_FALSE(Holds(found.sc.captions, bed.f + "fine.lnk"));
  for (const char* name : {"a.tmp", "empty.old", "Sub\\b.bak", "one\\other.tmp~1", "one\\Deep\\c.tmp"})
    EXPECT_TRUE(Holds(found.tf.paths, bed.f + name)) << name;
  // Each folder shown once, not once a section.
  const std::vector<std::string>& folders = shared->host.status[1];
  EXPECT_EQ(std::count(folders.begin(), folders.end(), bed.f + "one\\Deep"), 1);
}

// Stop during the walk ends it where it is: the section whose step runs gets
// what the walk reached, as its own scan stopped there would; the later
// steps are skipped and their sections keep what they had.
TEST(FullScanWalk, StopEndsTheWalkWhereItIsAndSkipsTheLaterSections) {
  Bed bed;
  const int pumps = bed.Scan(false)->host.pumps;
  for (int stopAt : {2, 4, 6}) {
    SCOPED_TRACE(stopAt);
    auto shared = bed.Scan(true, stopAt), own = bed.Scan(false, stopAt);
    ExpectSameScans(*shared, *own);
    EXPECT_FALSE(shared->host.fullScanRunning);
    EXPECT_TRUE(shared->host.results.tf.paths.empty()) << "not scanned after Stop";
    EXPECT_LT(shared->host.pumps, pumps);
  }
}

}  // namespace
}  // namespace nx::test
