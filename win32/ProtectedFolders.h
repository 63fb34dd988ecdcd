#pragma once
// The places of this system and of the user running the program that the
// deletion guard protects.
#include <string>

#include "services/DeletionGuard.h"

namespace nx {

// programFolder: the program's own folder (with or without its "\").
ProtectedPlaces ProtectedPlacesOfThisSystem(const std::string& programFolder);

}  // namespace nx
