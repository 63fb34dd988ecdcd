/*
 * Matches text against "*" and "?" masks one UTF-8 character at a time, and builds the bulk row
 * commands on that matching. ApplyMultiCheck upper-cases the mask once and passes it to the row
 * helpers; duplicate groups go through MarkCopies so that at least one copy stays unchecked. Marks
 * for "SC" and "TF" are then written back into the section results. The expand commands and the
 * choice of the dialog's section depend only on the passed state and never match text.
 */
#include "app/logic/MultiCheck.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/TextUtil.h"

namespace nx {
namespace {

// "?" stands for one character, which in UTF-8 may be several bytes.
std::vector<std::string_view> Characters(std::string_view text) {
  std::vector<std::string_view> characters;
  size_t start = 0;
  // Cuts before every byte that is not a UTF-8 continuation byte (10xxxxxx), so "aé" gives "a" and
  // the two bytes of "é"; empty text gives no pieces.
  for (size_t i = 1; i <= text.size(); ++i)
    if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      characters.push_back(text.substr(start, i - start));
      start = i;
    }
  return characters;
}

// Touches only this row; its children are matched by the caller.
void MarkMatching(ResultRow& row, const std::string& mask, bool check) {
  if (WildcardMatch(UpperAscii(row.caption), mask)) row.checked = check;
}

// What the user sees is what the deletion does: one copy stays unchecked.
void MarkCopies(ResultRow& group, const std::string& mask, bool check) {
  // With three matching unchecked copies, unchecked starts at 3; the first two get checked, then
  // it is 1 and the loop returns before the third.
  auto unchecked = std::count_if(group.children.begin(), group.children.end(), [](auto& c) { return !c.checked; });
  for (ResultRow& copy : group.children) {
    if (check && !copy.checked && unchecked == 1) return;
    if (copy.checked == check || !WildcardMatch(UpperAscii(copy.caption), mask)) continue;
    copy.checked = check;
    unchecked += check ? -1 : 1;
  }
}

}  // namespace

bool WildcardMatch(std::string_view text, std::string_view mask) {
  // Pieces rather than bytes, so "?" consumes a whole multi-byte character.
  const std::vector<std::string_view> t = Characters(text), m = Characters(mask);
  // Greedy with one backtrack point, the last "*": linear in practice.
  size_t ti = 0, mi = 0, starAt = std::string_view::npos, resumeAt = 0;
  while (ti < t.size()) {
    if (mi < m.size() && m[mi] == "*") {
      starAt = mi++;
      resumeAt = ti;
    } else if (mi < m.size() && (m[mi] == "?" || m[mi] == t[ti])) {
      ++mi;
      ++ti;
    } else if (starAt != std::string_view::npos) {
      mi = starAt + 1;
      ti = ++resumeAt;
    } else {
      return false;
    }
  }
  // Text used up: any mask left may only be stars, so "AB*" matches "AB" but "AB?" does not.
  return std::all_of(m.begin() + mi, m.end(), [](std::string_view c) { return c == "*"; });
}

void ApplyMultiCheck(SectionCode code, std::string_view mask, bool check, ResultRows& rows, SectionResults& results) {
  const std::string upperMask = UpperAscii(mask);
  for (ResultRow& row : rows) {
    MarkMatching(row, upperMask, check);
    // The "DF" group row is matched like any other row, but its copies go through MarkCopies.
    if (code == SectionCode::DF)
      MarkCopies(row, upperMask, check);
    else
      for (ResultRow& child : row.children) MarkMatching(child, upperMask, check);
  }
  if (code == SectionCode::SC || code == SectionCode::TF) WriteCheckMarks(code, rows, results);
}

void ApplyExpandCommand(ExpandCommand command, std::optional<SectionCode> checkedSystemSection, ResultRows& rows) {
  // Any other section, or none, leaves every row untouched.
  if (checkedSystemSection != SectionCode::DF) return;
  for (ResultRow& row : rows) {
    if (row.children.empty()) continue;
    switch (command) {
      case ExpandCommand::CollapseAll:
        row.expanded = false;
        break;
      case ExpandCommand::ExpandAll:
        row.expanded = true;
        break;
      case ExpandCommand::ExpandChecked:
        // Groups with no checked copy are collapsed by this command.
        row.expanded =
            std::any_of(row.children.begin(), row.children.end(), [](const ResultRow& c) { return c.checked; });
        break;
    }
  }
}

std::optional<SectionCode> MultiCheckSection(GroupHeights heights, const std::function<bool(SectionCode)>& checked) {
  auto first = [&](std::initializer_list<SectionCode> codes) -> std::optional<SectionCode> {
    for (SectionCode code : codes)
      if (checked(code)) return code;
    return std::nullopt;
  };
  // The first group taller than 40 decides even if none of its sections is checked; the result is
  // then nullopt, and later groups are not tried.
  if (heights.system > 40) return first({SectionCode::SC, SectionCode::TF, SectionCode::DF});
  if (heights.internet > 40) return first({SectionCode::CA, SectionCode::CO});
  if (heights.registry > 40) return first({SectionCode::UE, SectionCode::AS});
  return std::nullopt;
}

}  // namespace nx
