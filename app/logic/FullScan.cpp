#include "app/logic/FullScan.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/Texts.h"

namespace nx {
namespace {

// Positions that run a section; the others only clean after one of these.
constexpr int kSectionPositions[] = {1, 2, 3, 4, 16, 6, 8, 10, 12, 14, 15, 17};

// A Stop during the section's scan means the user wants no more done, least
// of all a deletion.
void Clean(FullScanWindow& window, bool checkAllFirst) {
  if (!window.Host().FullScanRunning()) return;
  if (checkAllFirst) window.CheckAllRows(true);
  window.RunFullScanClean();
}

// The sections whose scans walk the scan drives, in the order the scan runs
// them.
constexpr std::pair<int, SectionCode> kDriveWalkers[] = {
    {1, SectionCode::SC}, {3, SectionCode::TF}, {16, SectionCode::DF}, {6, SectionCode::CA}};

// One walk of each drive feeds every section of the scan that walks them. It
// runs within the first of their steps; each section then ends as its own
// scan would, at its own step, with what the walk found for it.
class SharedWalk {
public:
  SharedWalk(FullScanWindow& window, std::string_view fullScan) : window_(window) {
    for (auto [position, code] : kDriveWalkers)
      if (FullScanStepOn(fullScan, position)) codes_.push_back(code);
  }

  // A section outside the walk scans on its own.
  void Scan(SectionCode code) {
    if (!prepared_) Prepare();
    auto found = scans_.find(code);
    if (found == scans_.end()) return window_.ClickAction(4);
    DriveScan& scan = *found->second;
    window_.ClickScan([&] {
      SectionHost& host = window_.Host();
      scan.Begin(host);
      if (!walked_) {
        walked_ = true;
        WalkTrees(scan.Finder(), visitors_, HostWalkControl(host));
      }
      scan.Finish(host);
    });
  }

private:
  void Prepare() {
    prepared_ = true;
    for (SectionCode code : codes_) {
      // A scan that cannot be prepared (a mask the platform rejects) is left
      // to its own step, which fails as the section's own Scan does.
      try {
        std::unique_ptr<DriveScan> scan = window_.DriveScanOf(code);
        if (!scan) continue;
        for (TreeVisitor& visitor : scan->Visitors()) visitors_.push_back(std::move(visitor));
        scans_[code] = std::move(scan);
      } catch (const std::exception&) {
      }
    }
    // One section alone gains nothing: it scans as it always does.
    if (scans_.size() < 2) {
      scans_.clear();
      visitors_.clear();
    }
  }

  FullScanWindow& window_;
  std::vector<SectionCode> codes_;
  std::map<SectionCode, std::unique_ptr<DriveScan>> scans_;
  std::vector<TreeVisitor> visitors_;
  bool prepared_ = false, walked_ = false;
};

void OpenOnly(FullScanWindow& window, SectionGroup open) {
  for (SectionGroup group :
       {SectionGroup::System, SectionGroup::Internet, SectionGroup::History, SectionGroup::Registry})
    window.SetGroupExpanded(group, group == open);
}

}  // namespace

bool FullScanStepOn(std::string_view fullScan, int position) {
  return position >= 1 && static_cast<size_t>(position) <= fullScan.size() && fullScan[position - 1] == '1';
}

bool AnyFullScanStep(std::string_view fullScan) {
  for (int position : kSectionPositions)
    if (FullScanStepOn(fullScan, position)) return true;
  return false;
}

void RunFullScan(FullScanWindow& window, bool automatic) {
  SectionHost& host = window.Host();
  const std::string fullScan = host.Settings().FullScan;
  auto on = [&](int position) { return FullScanStepOn(fullScan, position); };
  auto running = [&] { return host.FullScanRunning(); };
  auto yield = [&] { host.ProcessMessages(); };
  std::optional<SectionCode> last;
  auto choose = [&](SectionCode code) {
    window.ChooseSection(code);
    last = code;
  };
  SharedWalk shared(window, fullScan);
  auto scan = [&](SectionCode code) {
    choose(code);
    shared.Scan(code);
  };
  if (!automatic && host.ShowMsg(Text(Str::ContinueCaption), Text(Str::FullScanQuestion), Text(Str::DialogYes),
                                 Text(Str::DialogNo), true, true) != 1)
    return;

  window.SetFullScanRunning(true);
  OpenOnly(window, SectionGroup::System);
  yield();
  if (on(1)) scan(SectionCode::SC);
  if (on(2)) {
    yield();
    if (running()) scan(SectionCode::IP);
  }
  yield();
  if (on(3) && running()) scan(SectionCode::TF);
  yield();
  if (on(4) && running()) {
    scan(SectionCode::RB);
    if (on(5)) Clean(window, false);
  }
  yield();
  if (on(16) && running()) scan(SectionCode::DF);

  host.SetIdle(false);
  yield();
  if (running()) OpenOnly(window, SectionGroup::Internet);
  yield();
  if (on(6) && running()) {
    scan(SectionCode::CA);
    host.SetIdle(false);
    if (on(7)) Clean(window, true);
  }
  yield();
  if (on(8) && running()) {
    scan(SectionCode::CO);
    host.SetIdle(false);
    if (on(9)) Clean(window, true);
  }
  if (on(10) && running()) {
    scan(SectionCode::FA);
    host.SetIdle(false);
    if (on(11) && !host.Rows().empty()) Clean(window, false);
  }

  if (running()) OpenOnly(window, SectionGroup::History);
  if (on(12) && running()) {
    choose(SectionCode::HI);
    if (on(13) && running()) {
      Clean(window, true);
      window.CheckAllRows(false);
    }
  }

  if (running()) OpenOnly(window, SectionGroup::Registry);
  if (on(14) && running()) scan(SectionCode::UE);
  host.SetIdle(false);
  if (on(15) && running()) scan(SectionCode::AS);
  host.SetIdle(false);
  if (on(17) && running()) {
    scan(SectionCode::AC);
    if (on(18)) Clean(window, true);
  }

  // Opening a group leaves no section current; the last one scanned comes
  // back with its results, so that its buttons act on what the list shows.
  if (last) {
    OpenOnly(window, Traits(*last).group);
    window.ChooseSection(*last);
  }
  if (!automatic) host.ShowNotice(Text(running() ? Str::ScanCompleted : Str::ScanTerminatedByUser));
  window.SetFullScanRunning(false);
  host.SetIdle(true);
}

}  // namespace nx
