#pragma once
// Duplicate groups as one text, and the plain method they must agree with:
// sort every line, take runs of equal keys.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "cleaners/files/DuplicateGrouping.h"
#include "core/TextCollation.h"

namespace nx::test {

template <class Groups>
std::string Describe(const Groups& groups) {
  std::string out;
  for (const DuplicateGroup& group : groups) {
    out += group.name + "/" + std::to_string(group.size) + "/" + std::to_string(group.time) + ":";
    for (const std::string& folder : group.folders) out += " " + folder;
    out += "\n";
  }
  return out;
}

// Every line sorted, then runs of equal keys taken from the front.
inline std::vector<DuplicateGroup> PlainGrouping(const DuplicateLines& lines, const TextCollator& collator) {
  std::vector<size_t> order(lines.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return collator.Compare(lines.Line(a), lines.Line(b)) < 0; });
  std::vector<DuplicateGroup> groups;
  for (size_t i = 0; i < order.size();) {
    size_t j = i + 1;
    while (j < order.size() && lines.Key(order[j]) == lines.Key(order[i])) ++j;
    if (j - i > 1) {
      DuplicateGroup group{.name = std::string(lines.Name(order[i])),
                           .size = lines.Size(order[i]),
                           .time = lines.Time(order[i]),
                           .folders = {}};
      for (size_t m = i; m < j; ++m) group.folders.emplace_back(lines.Folder(order[m]));
      groups.push_back(std::move(group));
    }
    i = j;
  }
  return groups;
}

}  // namespace nx::test
