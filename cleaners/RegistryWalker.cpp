/*
 * Walks a registry tree depth first on its own stack and hands each key's values to the mode's
 * work: text values naming a missing path, snapshot lines, keyword hits, or the lines a key's
 * deletion takes. Before each key it lets messages through, shows the path and checks Stop, in
 * that order. Results go to the targets behind the walk's pointers, which RequireTargets checks
 * first, so the caller keeps what was found when Stop comes.
 */
#include "cleaners/RegistryWalker.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "core/TextUtil.h"
#include "core/Texts.h"
#include "services/RegistryFunctions.h"

namespace nx {
namespace {

// A file format, so one name in every language.
constexpr std::string_view kSnapshotDefaultName = "(Default)";

// An empty stopRequested means the walk never stops early.
bool Stopped(const RegistryWalk& walk) {
  return walk.control.stopRequested && walk.control.stopRequested();
}

bool IsText(const RegistryValue& value) {
  return value.type == ValueType::Text || value.type == ValueType::ExpandableText;
}

// What the keyword search and the confirmation list show of a value.
std::optional<std::string> ShownData(const RegistryValue& value) {
  if (value.type == ValueType::Text) return value.text;
  if (value.type == ValueType::Integer) return std::to_string(value.integer);
  return std::nullopt;
}

std::string ValueLine(const std::string& location, const RegistryValue& value) {
  return location + std::string(kRegistryArrow) + ShownValueName(value.name) + std::string(kRegistryArrow) +
         ShownData(value).value_or(std::string(kNoShownData));
}

// A command line such as C:\Tools\app.exe run: some text before a blank
// names a file that is there.
bool StartsWithExistingFile(FileSystem& files, std::string_view text) {
  // Tries every prefix that ends before a blank: for "C:\Program Files\app.exe run" first
  // "C:\Program", then "C:\Program Files\app.exe".
  for (size_t blank = text.find(' '); blank != std::string_view::npos; blank = text.find(' ', blank + 1))
    if (files.FileExists(text.substr(0, blank))) return true;
  return false;
}

// False when Stop came.
bool FindUnused(const RegistryWalk& walk, const std::string& location, const std::vector<RegistryValue>& values) {
  FileSystem& files = *walk.files;
  for (const RegistryValue& value : values) {
    // Checked per value here, so a key with many values can end midway.
    if (Stopped(walk)) return false;
    if (!IsText(value) || !IsMissingPathCandidate(value.text, *walk.drives)) continue;
    std::string path = UnusedEntryPath(value.text);
    // A quote left in the path, a path that exists, or a command line whose program exists keeps
    // the value out.
    if (path.find('"') != std::string::npos || files.FileExists(path) || files.DirectoryExists(path) ||
        StartsWithExistingFile(files, path))
      continue;
    UnusedEntryResults& found = *walk.unused;
    // The four lists grow together, so the same index in each describes one finding, whose check
    // starts as "0".
    found.paths.push_back(path);
    found.values.push_back(ShownValueName(value.name));
    found.keys.push_back(location);
    found.checks.push_back("0");
  }
  return true;
}

void AddSnapshotLines(const RegistryWalk& walk, const std::string& location, const std::vector<RegistryValue>& values) {
  for (const RegistryValue& value : values) {
    if (value.type != ValueType::Text && value.type != ValueType::Integer) continue;
    std::string_view name = value.name.empty() ? kSnapshotDefaultName : std::string_view(value.name);
    // The filter above keeps only the two types ShownData gives data for, so the optional always
    // holds a value; location ends with "\", so the name follows it directly.
    walk.lines->push_back(location + std::string(name) + ";;;" + *ShownData(value));
  }
}

void AddHit(KeywordResults& hits, Str kind, std::string text) {
  hits.types.push_back(Text(kind));
  hits.values.push_back(std::move(text));
  hits.checks.push_back("0");
  // The count is kept as decimal text: parsed, raised by one and written back; unparsable text
  // counts from 0.
  hits.registryEntries = std::to_string(ParseInteger(hits.registryEntries).value_or(0) + 1);
}

// The key's own hit comes first and only once, with or without values.
void FindKeyword(const RegistryWalk& walk, std::string_view path, const std::string& location,
                 const std::vector<RegistryValue>& values) {
  // A switch string shorter than the position leaves that search off.
  auto on = [&](size_t position) { return walk.switches.size() > position && walk.switches[position] == '1'; };
  auto matches = [&](std::string_view text) { return walk.keyword->In(text); };
  // The path ends with "\", so that is cut first and the key's own name taken after the last "\":
  // "\Software\App\" gives "App".
  std::string_view inner = path.substr(0, path.size() - 1);
  if (on(3) && matches(inner.substr(inner.rfind('\\') + 1))) AddHit(*walk.hits, Str::KindRegistryKey, location);
  for (const RegistryValue& value : values) {
    // One value can add both a name hit and a data hit.
    if (on(4) && matches(value.name)) AddHit(*walk.hits, Str::KindRegistryValue, ValueLine(location, value));
    std::optional<std::string> data = ShownData(value);
    if (on(5) && data && matches(*data)) AddHit(*walk.hits, Str::KindRegistryData, ValueLine(location, value));
  }
}

void AddConfirmLines(const RegistryWalk& walk, const std::string& location, const std::vector<RegistryValue>& values) {
  for (const RegistryValue& value : values) walk.lines->push_back(ValueLine(location, value));
  walk.lines->push_back(location + std::string(kRegistryArrow));
}

// False ends the walk.
bool VisitKey(const RegistryWalk& walk, TWalkMode mode, std::string_view path, const std::string& location,
              const std::vector<RegistryValue>& values) {
  switch (mode) {
    case wmUnused:
      return FindUnused(walk, location, values);
    case wmSnapshot:
      AddSnapshotLines(walk, location, values);
      break;
    case wmKeyword:
      FindKeyword(walk, path, location, values);
      break;
    case wmConfirmList:
      AddConfirmLines(walk, location, values);
      break;
  }
  return true;
}

void RequireTargets(const RegistryWalk& walk, TWalkMode mode) {
  bool ready = mode == wmUnused    ? walk.drives && walk.files && walk.unused
               : mode == wmKeyword ? walk.hits && walk.keyword
                                   : walk.lines != nullptr;
  if (!ready) throw std::invalid_argument("registry walk without the targets of its mode");
}

}  // namespace

void WalkRegistry(const RegistryWalk& walk, std::string_view keyPath, RootKey root, TWalkMode mode) {
  RequireTargets(walk, mode);
  const std::string rootName = RootKeyName(root);
  // Every path on the stack starts and ends with "\", such as "\" or "\Software\App\", so rootName
  // + path and path + name need no separator.
  std::string first(1, '\\');
  if (std::string_view start = TrimKeyPath(keyPath); !start.empty()) first.append(start).append(1, '\\');
  std::vector<std::string> pending{std::move(first)};
  while (!pending.empty()) {
    const std::string path = std::move(pending.back());
    pending.pop_back();
    if (walk.control.processMessages) walk.control.processMessages();
    if (walk.control.showFolder) walk.control.showFolder(path);
    if (Stopped(walk)) return;
    // Changing a service's or the system's own setting can keep Windows from starting.
    if (mode == wmUnused && IsSystemRegistryPlace(rootName + path)) continue;
    auto key = walk.registry.OpenKeyForReading(root, path);
    if (!key) continue;
    if (!VisitKey(walk, mode, path, rootName + path, key->Values())) return;
    std::vector<std::string> names = key->SubkeyNames();
    // Closed before going deeper, so at most one key is open at any time.
    key.reset();
    // Pushed last to first so the first name pops first and subkeys keep the registry's order; an
    // empty name would add a doubled "\".
    for (auto name = names.rbegin(); name != names.rend(); ++name)
      if (!name->empty()) pending.push_back(path + *name + "\\");
  }
}

std::string UnusedEntryPath(std::string_view data) {
  std::string path(data);
  // Only a pair of quotes encloses; a lone opening one stays and keeps the
  // value out.
  if (path.size() >= 2 && path.starts_with('"') && path.ends_with('"')) path = path.substr(1, path.size() - 2);
  if (path.ends_with('\\')) path.pop_back();
  return path;
}

bool IsMissingPathCandidate(std::string_view text, const DriveList& drives) {
  const std::string upper = UpperAscii(text.substr(0, 4));
  for (const std::string& letter : drives) {
    if (letter.empty()) break;
    const std::string drive = UpperAscii(letter) + ":\\";
    if (!upper.starts_with(drive) && !upper.starts_with("\"" + drive)) continue;
    if (text.find_first_of(",{/%;^+") != std::string_view::npos || text.find(" -") != std::string_view::npos) continue;
    // The drive match guarantees at least three characters, so size - 2 indexes the text; "C:\"
    // itself passes, as ':' is next-to-last.
    if (text[text.size() - 2] != '\\') return true;
  }
  return false;
}

void CollectSnapshotLines(Registry& registry, RootKey root, const WalkControl& control, TextList& lines) {
  RegistryWalk walk{.registry = registry, .control = control, .lines = &lines};
  WalkRegistry(walk, "\\", root, wmSnapshot);
}

}  // namespace nx
