/*
 * Two steps the registry sections share: the delete question, which is true only when the dialog
 * returns 1, and the closing sequence of a scan.
 */
#include "cleaners/RegistrySectionTools.h"

#include "core/Texts.h"

namespace nx {

bool AskDeleteItems(SectionHost& host) {
  const std::string question = Text(Str::DeleteQuestion) + Text(Str::NounItems) + Text(Str::QuestionEnd);
  return host.ShowMsg(Text(Str::DeleteCaption), question, Text(Str::DialogYes), Text(Str::DialogNo), true, true) == 1;
}

void FinishRegistryScan(SectionHost& host, SectionCode code, const std::string& noun, size_t found) {
  host.ShowSection(code);
  if (host.Settings().LoggScans) {
    host.WriteLog(FormatText(Text(Str::ScanFinished), {noun}));
    host.WriteLog(std::to_string(found) + " " + Text(Str::NounItems) + " " + Text(Str::WereFound));
  }
  // Reset last, whether the scan ran out or was stopped.
  host.SetStopFlag(false);
}

}  // namespace nx
