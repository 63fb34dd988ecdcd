/*
 * Decides removals by reducing every path to one comparable key. PlainPath strips device prefixes,
 * separators, "." and ".." into "C:\a\b" or "\\server\share\a" form, and Key then expands short
 * names and folds case through the PathSpelling. The constructor turns each protected place into
 * such a key once, dropping places that are no full path. Every check compares keys either exactly
 * or as a tree prefix that ends at a backslash. CheckUnchosen and CheckEmptying run CheckChosen
 * first, so a root or a system file is refused alike by all of them.
 */
#include "services/DeletionGuard.h"

#include <algorithm>

#include "core/TextUtil.h"
#include "core/Texts.h"

namespace nx {
namespace {

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Windows ignores trailing dots and blanks of a name, so "Documents." is
// Documents; a name of dots and blanks alone is "." or, holding "..", "..".
std::string_view WithoutTrailingDots(std::string_view name) {
  std::string_view trimmed = name;
  while (!trimmed.empty() && (trimmed.back() == '.' || trimmed.back() == ' ')) trimmed.remove_suffix(1);
  // Keeps the trimmed name unless trimming left nothing of a non-empty one: "..." becomes ".." and
  // ". " becomes ".".
  if (!trimmed.empty() || name.empty()) return trimmed;
  return name.find("..") != std::string_view::npos ? ".." : ".";
}

size_t RootLength(std::string_view plain) {
  // PlainPath always puts "\" after "C:", so a drive root is three characters. In "\\srv\sh\a" the
  // server's slash is at 5 and the share's at 8, so the root is "\\srv\sh\" (9); with no slash
  // after the share the whole path is root.
  if (plain.size() >= 2 && plain[1] == ':') return 3;  // "C:\"
  size_t server = plain.find('\\', 2);
  size_t share = server == std::string_view::npos ? server : plain.find('\\', server + 1);
  return share == std::string_view::npos ? plain.size() : share + 1;
}

bool IsRoot(std::string_view plain) {
  return plain.size() <= RootLength(plain);
}

// "C:\a\b" -> "C:\a", "C:\a" -> "C:\"; a root stays as it is.
std::string_view Parent(std::string_view plain) {
  const size_t root = RootLength(plain);
  if (plain.size() <= root) return plain;
  const size_t slash = plain.rfind('\\');
  // A last slash inside the root means the parent is the root itself: "C:\a" has its last slash at
  // 2, below 3.
  return slash < root ? plain.substr(0, root) : plain.substr(0, slash);
}

bool Within(std::string_view key, std::string_view tree) {
  // The next character must be "\", so "C:\Windows\System32x" is not inside "C:\Windows\System32";
  // a tree ending in "\" (a root) holds every longer key.
  return key == tree || (key.size() > tree.size() && key.starts_with(tree) &&
                         (tree.ends_with('\\') || key[tree.size()] == '\\'));
}

}  // namespace

std::optional<std::string> PlainPath(std::string_view path) {
  std::string text(path);
  std::replace(text.begin(), text.end(), '/', '\\');
  std::string_view rest = text;
  std::string root;
  // The UNC device forms are matched without regard to case and become a plain "\\" share root.
  for (std::string_view device : {"\\\\?\\UNC\\", "\\\\.\\UNC\\"})
    if (rest.size() >= device.size() && EqualsIgnoreCaseAscii(rest.substr(0, device.size()), device)) {
      rest.remove_prefix(device.size());
      root = "\\\\";
    }
  if (root.empty())
    for (std::string_view device : {"\\\\?\\", "\\\\.\\", "\\??\\"})
      if (rest.starts_with(device)) {
        rest.remove_prefix(device.size());
        break;
      }
  if (root.empty() && rest.starts_with("\\\\")) {
    rest.remove_prefix(2);
    root = "\\\\";
  }
  std::vector<std::string_view> names;
  if (root.empty()) {
    if (rest.size() < 2 || !IsLetter(rest[0]) || rest[1] != ':') return std::nullopt;
    if (rest.size() > 2 && rest[2] != '\\') return std::nullopt;  // "C:name" is relative to C:'s current folder
    // Clearing bit 0x20 upper-cases the drive letter, so "c:" becomes "C:\".
    root = {static_cast<char>(rest[0] & ~0x20), ':', '\\'};
    rest.remove_prefix(2);
  } else {
    // The server and the share belong to the root; ".." cannot climb out of it.
    for (int part = 0; part < 2; ++part) {
      while (rest.starts_with('\\')) rest.remove_prefix(1);
      size_t end = std::min(rest.find('\\'), rest.size());
      std::string_view name = WithoutTrailingDots(rest.substr(0, end));
      if (name.empty() || name == "." || name == "..") return std::nullopt;
      root.append(name).push_back('\\');
      rest.remove_prefix(end);
    }
  }
  while (!rest.empty()) {
    while (rest.starts_with('\\')) rest.remove_prefix(1);
    size_t end = std::min(rest.find('\\'), rest.size());
    std::string_view name = WithoutTrailingDots(rest.substr(0, end));
    rest.remove_prefix(end);
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      // ".." at the root is dropped rather than refused: "C:\..\x" gives "C:\x".
      if (!names.empty()) names.pop_back();
      continue;
    }
    names.push_back(name);
  }
  std::string plain = root;
  for (size_t i = 0; i < names.size(); ++i) plain.append(i ? "\\" : "").append(names[i]);
  return plain;
}

bool IsRootOrNoFullPath(std::string_view path) {
  std::optional<std::string> plain = PlainPath(path);
  return !plain || IsRoot(*plain);
}

DeletionGuard::DeletionGuard(ProtectedPlaces places, const PathSpelling& spelling) : spelling_(spelling) {
  for (auto [from, to] : {std::pair{&places.folders, &folders_}, std::pair{&places.systemTrees, &systemTrees_}})
    for (const std::string& place : *from)
      if (std::optional<std::string> key = Key(place)) to->push_back(std::move(*key));
}

std::optional<std::string> DeletionGuard::Key(std::string_view path) const {
  std::optional<std::string> plain = PlainPath(path);
  if (!plain) return std::nullopt;
  // Only a path with "~" is sent through LongForm; the long form is reduced again, and one that is
  // no full path yields nullopt.
  if (plain->find('~') != std::string::npos) plain = PlainPath(spelling_.LongForm(*plain));
  if (!plain) return std::nullopt;
  return spelling_.FoldCase(*plain);
}

std::optional<GuardRefusal> DeletionGuard::CheckChosen(std::string_view path) const {
  std::optional<std::string> key = Key(path);
  if (!key) return GuardRefusal::NotFullPath;
  if (IsRoot(*key)) return GuardRefusal::DriveRoot;
  for (const std::string& tree : systemTrees_)
    if (Within(*key, tree)) return GuardRefusal::SystemFile;
  return std::nullopt;
}

bool DeletionGuard::IsProtectedFolder(std::string_view key, std::string_view extraFolder) const {
  if (std::find(folders_.begin(), folders_.end(), key) != folders_.end()) return true;
  std::optional<std::string> extra = extraFolder.empty() ? std::nullopt : Key(extraFolder);
  return extra && key == *extra;
}

std::optional<GuardRefusal> DeletionGuard::CheckUnchosen(std::string_view path, std::string_view extraFolder) const {
  std::optional<GuardRefusal> chosen = CheckChosen(path);
  if (chosen) return chosen;
  // Key cannot fail here: CheckChosen returns nothing only after Key succeeded.
  const std::string key = *Key(path);
  const std::string_view parent = Parent(key);
  // The folder itself is ProtectedFolder even on a root; "C:\x.txt" then gives DriveRoot; only
  // after that is a direct child of a protected folder refused.
  if (IsProtectedFolder(key, extraFolder)) return GuardRefusal::ProtectedFolder;
  if (IsRoot(parent)) return GuardRefusal::DriveRoot;
  if (IsProtectedFolder(parent, extraFolder)) return GuardRefusal::InProtectedFolder;
  return std::nullopt;
}

std::optional<GuardRefusal> DeletionGuard::CheckEmptying(std::string_view folder, std::string_view extraFolder) const {
  std::optional<GuardRefusal> chosen = CheckChosen(folder);
  if (chosen) return chosen;
  if (IsProtectedFolder(*Key(folder), extraFolder)) return GuardRefusal::ProtectedFolder;
  return std::nullopt;
}

std::optional<GuardRefusal> DeletionGuard::CheckOwnBackup(std::string_view path,
                                                          std::string_view backupFolder) const {
  std::optional<std::string> key = Key(path), folder = Key(backupFolder);
  if (!key || !folder) return GuardRefusal::NotFullPath;
  if (IsRoot(*key)) return GuardRefusal::DriveRoot;
  // Keys carry no trailing "\", so "D:\Bk\a.reg" passes for folder "D:\Bk" while "D:\Bk\sub\a.reg"
  // is refused.
  if (Parent(*key) != *folder) return GuardRefusal::InProtectedFolder;
  return std::nullopt;
}

bool SystemFileFilter::Holds(std::string_view path) {
  // The folder is compared by its spelling as given; a path without "\" gives an empty folder and
  // is always asked afresh.
  const std::string_view folder = path.substr(0, path.rfind('\\') + 1);
  if (folder.empty() || folder != folder_) {
    folder_ = folder;
    system_ = guard_.IsSystemFile(path);
  }
  return system_;
}

std::string RefusalText(GuardRefusal refusal) {
  switch (refusal) {
    case GuardRefusal::NotFullPath: return Text(Str::GuardNotFullPath);
    case GuardRefusal::DriveRoot: return Text(Str::GuardDriveRoot);
    case GuardRefusal::ProtectedFolder: return Text(Str::GuardProtectedFolder);
    case GuardRefusal::InProtectedFolder: return Text(Str::GuardInProtectedFolder);
    case GuardRefusal::SystemFile: return Text(Str::GuardSystemFile);
  }
  return {};
}

}  // namespace nx
