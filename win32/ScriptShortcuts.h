#pragma once
// Shortcuts through the Windows Script Host's "Wscript.Shell" object.
#include <string_view>

namespace nx {

// False when the object is missing or the shortcut could not be saved.
bool SaveScriptShortcut(std::string_view linkFile, std::string_view target);

}  // namespace nx
