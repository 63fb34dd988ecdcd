#pragma once
// The text report of a snapshot comparison, the same for disks and registry.
#include <string>
#include <vector>

#include "sections/ResultRows.h"

namespace nx {

// rows: the list as shown; details: the lines of the details box, whose first
// two end with the bracketed creation times of file 1 and file 2. Lines end
// with CR LF.
std::string ComparisonReport(const ResultRows& rows, const std::vector<std::string>& details, bool disk);

}  // namespace nx
