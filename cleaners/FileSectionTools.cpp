/*
 * Helpers of the file sections: a search over the scan drives, a byte total read back from text,
 * and a row's date text.
 */
#include "cleaners/FileSectionTools.h"

#include <algorithm>

namespace nx {

void SearchScanDrives(SectionHost& host, FileSectionTools& tools, TSearchKind kind, const SearchActions& actions) {
  WalkTrees(tools.finder, {SearchVisitor(ScanDriveRoots(host.Settings()), kind, actions)}, HostWalkControl(host));
}

// A negative or unparsable total becomes 0 before the unsigned cast.
std::uint64_t StoredTotal(const std::string& total) {
  return static_cast<std::uint64_t>(std::max<std::int64_t>(ParseInteger(total).value_or(0), 0));
}

std::string FileDateText(std::uint32_t lastWrite, const LocaleFormats& formats) {
  std::optional<CivilTime> civil = UnpackDosDateTime(lastWrite);
  if (!civil) return {};
  return FormatShortDate(ToDateTime(*civil), formats);
}

}  // namespace nx
