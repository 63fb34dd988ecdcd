#pragma once
// The platform's save and open dialogs.
#include <windows.h>

#include <optional>
#include <string>

namespace nx::gui {

// filter: "description|pattern|description|pattern..."; the extension goes
// without its dot. The chosen path, or nullopt when cancelled. The save
// dialog asks before it lets an existing file be replaced.
// folder is where the dialog starts; empty leaves it to the system.
std::optional<std::string> AskSaveFile(HWND owner, const std::string& filter, const std::string& defaultExtension,
                                       const std::string& fileName, const std::string& folder = {});
std::optional<std::string> AskOpenFile(HWND owner, const std::string& filter);
// The shell's folder dialog, rooted at the desktop, for file-system folders
// only; the chosen path has no trailing "\".
std::optional<std::string> AskFolder(HWND owner, const std::string& title);

}  // namespace nx::gui
