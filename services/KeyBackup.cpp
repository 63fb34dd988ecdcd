#include "services/KeyBackup.h"

#include "services/BackupFiles.h"

namespace nx {

bool BackUpKeyTree(const RegistryEditor& editor, FileSystem& files, const std::string& folder,
                   std::string_view rootName, std::string_view keyPath) {
  const std::string file = NextBackupFileName(files, folder);
  if (file.empty()) return false;
  ExportKeyBackup(editor, file, rootName, keyPath);
  return files.FileExists(file);
}

}  // namespace nx
