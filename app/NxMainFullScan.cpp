// The full scan from the toolbar, its hot key and "-Scan".
#include "app/NxMain.h"
#include "core/TextUtil.h"
#include "core/Texts.h"

namespace nx {

void TfrmMain::FullScanClick(bool automatic) {
  // The toolbar is disabled while busy, but the scan yields between steps.
  if (fullScanActive_) return;
  fullScanActive_ = true;
  automaticScan_ = automatic;
  // Whatever ends the scan, later questions are a user's again.
  struct Done {
    TfrmMain& form;
    ~Done() { form.automaticScan_ = form.fullScanActive_ = false; }
  } done{*this};
  RunFullScan(*this, automatic);
}

void TfrmMain::RunFullScanClean() {
  if (!current_) return;
  auto found = operations_.find(*current_);
  if (found == operations_.end() || !found->second.fullScanClean) return;
  RunOperation([&] { found->second.fullScanClean(*this); });
}

std::unique_ptr<DriveScan> TfrmMain::DriveScanOf(SectionCode code) {
  auto found = operations_.find(code);
  if (found == operations_.end() || !found->second.driveScan) return nullptr;
  return found->second.driveScan(*this);
}

// Nobody is at the screen during an automatic scan: what would be a message
// goes to the log, and a question counts as "no".
void TfrmMain::LogUnattended(const std::string& text) {
  if (settings_.Logg) log_.WriteLog(FormatText(Text(Str::AutomaticScanMessage), {OneLine(text)}));
}

}  // namespace nx
