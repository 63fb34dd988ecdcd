#pragma once
// A known folder of the user running the program.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <string>

namespace nx {

// Without a trailing "\"; empty when the system cannot tell.
std::string KnownFolder(REFKNOWNFOLDERID id);

}  // namespace nx
