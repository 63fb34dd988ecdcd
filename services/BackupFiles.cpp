#include "services/BackupFiles.h"

#include <algorithm>

#include "core/TextUtil.h"

namespace nx {
namespace {

constexpr std::string_view kNumberedPrefix = "Reg_Backup_";
constexpr std::string_view kEnding = ".reg";
constexpr std::string_view kRootStart = "HKEY_";
constexpr std::string_view kEditorHeader = "Windows Registry Editor Version 5.00";

// A character a file name cannot hold; "\" would even lead out of the folder.
bool UnfitForFileName(char c) {
  return std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 32;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && EqualsIgnoreCaseAscii(text.substr(0, start.size()), start);
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && EqualsIgnoreCaseAscii(text.substr(text.size() - end.size()), end);
}

// The header as the editor writes it: little-endian UTF-16 after FF FE.
std::string EditorHeaderBytes() {
  std::string bytes = "\xFF\xFE";
  for (char c : kEditorHeader) bytes.append({c, '\0'});
  return bytes;
}

}  // namespace

std::string NextBackupFileName(FileSystem& files, const std::string& folder) {
  if (!files.DirectoryExists(folder)) return {};
  for (int number = 1;; ++number) {
    std::string name = folder + std::string(kNumberedPrefix) + std::to_string(number) + std::string(kEnding);
    if (!files.FileExists(name) && !files.DirectoryExists(name)) return name;
  }
}

std::string AutostartBackupFileName(FileSystem& files, const std::string& folder, std::string_view rootName,
                                    std::string_view keyPath, std::string_view valueName) {
  if (!files.DirectoryExists(folder)) return {};
  std::string name(valueName);
  for (char& c : name)
    if (UnfitForFileName(c)) c = '-';
  if (keyPath.ends_with('\\')) keyPath.remove_suffix(1);
  const std::string stem = folder + std::string(rootName) + ReplaceChar(keyPath, '\\', "-") + "(" + name + ")";
  for (int number = 1;; ++number) {
    std::string file = stem + (number == 1 ? "" : "_" + std::to_string(number)) + std::string(kEnding);
    if (!files.FileExists(file) && !files.DirectoryExists(file)) return file;
  }
}

bool IsBackupFileName(std::string_view name) {
  if (!EndsWithIgnoringCase(name, kEnding)) return false;
  name.remove_suffix(kEnding.size());
  if (StartsWithIgnoringCase(name, kNumberedPrefix)) {
    std::string_view number = name.substr(kNumberedPrefix.size());
    return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
  }
  // [root] "-" key path "(" value name ")" [_number]
  const size_t number = name.find_last_not_of("0123456789");
  if (number != std::string_view::npos && number + 1 < name.size() && name[number] == '_')
    name.remove_suffix(name.size() - number);
  if (StartsWithIgnoringCase(name, kRootStart)) name.remove_prefix(std::min(name.find('-'), name.size()));
  return name.starts_with('-') && name.ends_with(')') && name.find('(') != std::string_view::npos;
}

bool HasBackupHeader(std::string_view start) {
  static const std::string editorHeader = EditorHeaderBytes();
  return start.starts_with(kBackupHeader) || start.starts_with(editorHeader);
}

std::vector<std::string> FindBackupFiles(FileFinder& finder, FileSystem& files, const std::string& folder) {
  std::vector<std::string> found;
  if (folder.empty()) return found;
  static const size_t headerSize = std::max(kBackupHeader.size(), EditorHeaderBytes().size());
  auto search = finder.FindFirst(folder + "*", 0);
  for (FindEntry entry; search && search->Next(entry);) {
    if (entry.attributes & (kAttrDirectory | kAttrReparsePoint) || !IsBackupFileName(entry.name)) continue;
    const std::string path = folder + entry.name;
    if (HasBackupHeader(files.ReadFile(path, headerSize).value_or(""))) found.push_back(path);
  }
  return found;
}

}  // namespace nx
