#include "app/logic/FullScan.h"

#include "core/Texts.h"

namespace nx {
namespace {

// Positions that run a section; the others only clean after one of these.
constexpr int kSectionPositions[] = {1, 2, 3, 4, 16, 6, 8, 10, 12, 14, 15, 17};

void SectionStep(FullScanWindow& window, SectionCode code) {
  window.ChooseSection(code);
  window.ClickAction(4);
}

// A Stop during the section's scan means the user wants no more done, least
// of all a deletion.
void Clean(FullScanWindow& window, bool checkAllFirst) {
  if (!window.Host().FullScanRunning()) return;
  if (checkAllFirst) window.CheckAllRows(true);
  window.RunFullScanClean();
}

void OpenGroup(FullScanWindow& window, SectionGroup close, SectionGroup open) {
  window.SetGroupExpanded(close, false);
  window.SetGroupExpanded(open, true);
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
  if (!automatic && host.ShowMsg(Text(Str::ContinueCaption), Text(Str::FullScanQuestion), Text(Str::DialogYes),
                                 Text(Str::DialogNo), true, true) != 1)
    return;

  window.SetFullScanRunning(true);
  window.SetGroupExpanded(SectionGroup::System, true);
  for (SectionGroup group : {SectionGroup::Internet, SectionGroup::History, SectionGroup::Registry})
    window.SetGroupExpanded(group, false);
  yield();
  if (on(1)) SectionStep(window, SectionCode::SC);
  if (on(2)) {
    yield();
    if (running()) SectionStep(window, SectionCode::IP);
  }
  yield();
  if (on(3) && running()) SectionStep(window, SectionCode::TF);
  yield();
  if (on(4) && running()) {
    SectionStep(window, SectionCode::RB);
    if (on(5)) Clean(window, false);
  }
  yield();
  if (on(16) && running()) SectionStep(window, SectionCode::DF);

  host.SetIdle(false);
  yield();
  if (running()) OpenGroup(window, SectionGroup::System, SectionGroup::Internet);
  yield();
  if (on(6) && running()) {
    SectionStep(window, SectionCode::CA);
    host.SetIdle(false);
    if (on(7)) Clean(window, true);
  }
  yield();
  if (on(8) && running()) {
    SectionStep(window, SectionCode::CO);
    host.SetIdle(false);
    if (on(9)) Clean(window, true);
  }
  if (on(10) && running()) {
    SectionStep(window, SectionCode::FA);
    host.SetIdle(false);
    if (on(11) && !host.Rows().empty()) Clean(window, false);
  }

  if (running()) OpenGroup(window, SectionGroup::Internet, SectionGroup::History);
  if (on(12) && running()) {
    window.ChooseSection(SectionCode::HI);
    if (on(13) && running()) {
      Clean(window, true);
      window.CheckAllRows(false);
    }
  }

  if (running()) OpenGroup(window, SectionGroup::History, SectionGroup::Registry);
  if (on(14) && running()) SectionStep(window, SectionCode::UE);
  host.SetIdle(false);
  if (on(15) && running()) SectionStep(window, SectionCode::AS);
  host.SetIdle(false);
  if (on(17) && running()) {
    SectionStep(window, SectionCode::AC);
    if (on(18)) Clean(window, true);
  }

  if (!automatic) host.ShowNotice(Text(running() ? Str::ScanCompleted : Str::ScanTerminatedByUser));
  window.SetFullScanRunning(false);
  host.SetIdle(true);
}

}  // namespace nx
