/*
 * Hands the drive-root test straight to the deletion guard's root check.
 */
#include "cleaners/files/KeywordDriveRoot.h"

#include "services/DeletionGuard.h"

namespace nx {

bool IsDriveRoot(std::string_view folder) {
  return IsRootOrNoFullPath(folder);
}

}  // namespace nx
