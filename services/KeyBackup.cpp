#include "services/KeyBackup.h"

#include "services/BackupFiles.h"

namespace nx {

bool BackUpKeyTree(const RegistryEditor& editor, FileSystem& files, const std::string& folder,
                   std::string_view rootName, std::string_view keyPath) {
  // The editor would read a quote in a name as the end of the key's name and
  // export another key, or none; no backup, no delete.
  if (rootName.find('"') != std::string_view::npos || keyPath.find('"') != std::string_view::npos) return false;
  const std::string file = NextBackupFileName(files, folder);
  if (file.empty()) return false;
  ExportKeyBackup(editor, file, rootName, keyPath);
  return files.FileExists(file);
}

}  // namespace nx
