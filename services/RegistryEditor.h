#pragma once
// The platform's registry editor, regedit.exe in the Windows folder: key
// backups are its own exports, and "Open Registry..." shows a key in it.
#include <functional>
#include <string>
#include <string_view>

#include "core/ProgramRunner.h"
#include "core/Registry.h"

namespace nx {

struct RegistryEditor {
  ProgramRunner& runner;
  std::string windowsDir;  // without a trailing "\"
  // Shows the command line of each export; set only in debug mode.
  std::function<void(const std::string& commandLine)> debugNotice = nullptr;
};

// regedit /e "file" "root+key path", waiting until the editor ends. Only the
// file's appearance tells that it worked; the caller looks for it.
void ExportKeyBackup(const RegistryEditor& editor, const std::string& file, std::string_view rootName,
                     std::string_view keyPath);

// The editor opens at the key its "LastKey" names: the computer node's name,
// "\", the root name and the key path.
void OpenRegistryEditorAt(Registry& registry, std::string_view rootName, std::string_view keyPath);

// "Open Registry...": the key of a registry path text in the editor, which
// the program waits for.
void OpenRegistryFromPath(const RegistryEditor& editor, Registry& registry, std::string_view pathText);

}  // namespace nx
