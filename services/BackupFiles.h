#pragma once
// The registry backup files the program writes into the backup folder: how
// they are named, and how they are told apart from everything else there.
#include <string>
#include <string_view>
#include <vector>

#include "core/FileFind.h"
#include "core/FileSystem.h"

namespace nx {

// The first line of every backup the program writes itself.
inline constexpr std::string_view kBackupHeader = "REGEDIT4\r\n";

// folder + "Reg_Backup_" + the smallest free number from 1 + ".reg"; empty
// when the folder does not exist.
std::string NextBackupFileName(FileSystem& files, const std::string& folder);
// folder + the root's name + the key path with "-" for "\" + "(" + the value
// name + ")" + ".reg", with "_2", "_3" ... before ".reg" when that file is
// there already, so that no backup replaces another; empty when the folder
// does not exist.
std::string AutostartBackupFileName(FileSystem& files, const std::string& folder, std::string_view rootName,
                                    std::string_view keyPath, std::string_view valueName);

// A name (without its folder) that one of the two above gives, in any case:
// "Reg_Backup_" digits ".reg", or [root] "-" ... "(" ... ")" [_digits] ".reg"
// (older versions wrote them without the root and the number).
bool IsBackupFileName(std::string_view name);
// A file's first bytes as a backup of ours begins: "REGEDIT4" and a line
// break, as the value backups are written, or the registry editor's export
// of a key backup, "Windows Registry Editor Version 5.00" in UTF-16 after its
// byte-order mark.
bool HasBackupHeader(std::string_view start);
// The program's backup files directly inside folder (ending in "\"), known by
// name and by content alike, so that whatever else a user keeps in that
// folder is never among them. Folders, links and hidden files never are.
std::vector<std::string> FindBackupFiles(FileFinder& finder, FileSystem& files, const std::string& folder);

}  // namespace nx
