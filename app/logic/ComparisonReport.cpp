#include "app/logic/ComparisonReport.h"

#include "core/Texts.h"

namespace nx {
namespace {

// The text after the first "    [" without its last character; empty when
// there is none.
std::string DateOf(const std::vector<std::string>& details, size_t line) {
  if (line >= details.size()) return {};
  size_t at = details[line].find("    [");
  if (at == std::string::npos) return {};
  std::string date = details[line].substr(at + 5);
  if (!date.empty()) date.pop_back();
  return date;
}

void WriteRow(const ResultRow& row, std::string& out) {
  if (row.children.empty()) {
    out += row.caption + "\r\n";
    return;
  }
  out += " \r\n \r\n \r\n";
  // The text's trailing blank parts it from what follows, never from a bracket.
  std::string found = Text(Str::WereFound);
  while (found.ends_with(' ')) found.pop_back();
  out +=
      row.caption + "    (" + std::to_string(row.children.size()) + " " + Text(Str::NounItems) + " " + found + ")\r\n";
  out += " \r\n";
  for (const ResultRow& child : row.children) WriteRow(child, out);
}

}  // namespace

std::string ComparisonReport(const ResultRows& rows, const std::vector<std::string>& details, bool disk) {
  std::string out = FormatText(Text(disk ? Str::ReportDiskHeading : Str::ReportRegistryHeading),
                               {DateOf(details, 0), DateOf(details, 1)}) +
                    "\r\n";
  for (const ResultRow& row : rows) WriteRow(row, out);
  return out;
}

}  // namespace nx
