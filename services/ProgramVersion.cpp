/*
 * Formats a version number as its decimal digits joined by dots.
 */
#include "services/ProgramVersion.h"

namespace nx {

std::string VersionText(int version) {
  std::string digits = std::to_string(version), out;
  for (char digit : digits) {
    if (!out.empty()) out += '.';
    out += digit;
  }
  return out;
}

}  // namespace nx
