#include "cleaners/FileSectionTools.h"

#include <algorithm>

namespace nx {

WalkControl HostWalkControl(SectionHost& host) {
  return {.showFolder = [&host](const std::string& folder) { host.SetStatus(1, folder); },
          .processMessages = [&host] { host.ProcessMessages(); },
          .stopRequested = [&host] { return host.StopFlag(); }};
}

void SearchScanDrives(SectionHost& host, FileSectionTools& tools, TSearchKind kind, const SearchActions& actions) {
  const WalkControl control = HostWalkControl(host);
  for (const std::string& letter : host.Settings().ScanDriveLetters) {
    if (host.StopFlag()) break;
    if (!letter.empty()) SearchFolderTree(tools.finder, letter + ":\\", kind, actions, control);
  }
}

std::uint64_t StoredTotal(const std::string& total) {
  return static_cast<std::uint64_t>(std::max<std::int64_t>(ParseInteger(total).value_or(0), 0));
}

std::string FileDateText(std::uint32_t lastWrite, const LocaleFormats& formats) {
  std::optional<CivilTime> civil = UnpackDosDateTime(lastWrite);
  if (!civil) return {};
  return FormatShortDate(ToDateTime(*civil), formats);
}

}  // namespace nx
