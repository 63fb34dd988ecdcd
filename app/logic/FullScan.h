#pragma once
// The full scan: the sections the "FullScan" setting switches on, scanned one
// after another as if the user chose each and pressed Scan, with the cleaning
// steps of its clean positions. Automatic mode is the unattended scan of
// "-Scan": no question and no closing message.
#include <functional>
#include <memory>
#include <string_view>

#include "sections/SectionCode.h"
#include "sections/SectionHost.h"
#include "sections/Sections.h"

namespace nx {

// What the full scan asks of the main window beyond a section host.
class FullScanWindow {
public:
  virtual ~FullScanWindow() = default;
  virtual SectionHost& Host() = 0;
  virtual void SetFullScanRunning(bool running) = 0;
  virtual void SetGroupExpanded(SectionGroup group, bool expanded) = 0;
  // As a click on the section's button.
  virtual void ChooseSection(SectionCode code) = 0;
  // As a click on an action button (1-4), with its own busy frame.
  virtual void ClickAction(int button) = 0;
  // The section's Scan split at its walk; nullptr when it walks no drive.
  virtual std::unique_ptr<DriveScan> DriveScanOf(SectionCode code) = 0;
  // As a click on Scan, with `scan` run in its busy frame instead of the
  // current section's own.
  virtual void ClickScan(const std::function<void()>& scan) = 0;
  virtual void CheckAllRows(bool check) = 0;
  // The current section's full-scan cleaning, run as an operation of the
  // window: an error is shown (or logged) and the scan goes on.
  virtual void RunFullScanClean() = 0;
};

// Position (1-18) of the setting; positions beyond its end are off.
bool FullScanStepOn(std::string_view fullScan, int position);
// Whether a scan with this setting would run any section at all.
bool AnyFullScanStep(std::string_view fullScan);

void RunFullScan(FullScanWindow& window, bool automatic);

}  // namespace nx
