/*
 * Carries out removals for one pass. Each path goes first through the deletion guard and then to
 * the removal tool. A refusal or a failed removal becomes a "path: why" line in left_, and each
 * real removal adds to removed_. EmptyFolderTree walks depth first with a heap stack of open
 * searches and removes folders on the way back out.
 */
#include "services/Sweep.h"

#include <memory>

#include "core/Texts.h"

namespace nx {
namespace {

// A message names this many of what stayed; the log names them all.
constexpr size_t kNamedInMessage = 8;

}  // namespace

Sweep::Sweep(SweepTools tools, const AppSettings& settings, SweepLog log)
    : tools_(tools), settings_(settings), log_(std::move(log)) {}

void NoteLeft(std::vector<std::string>& left, const std::string& path, const std::string& why,
              const AppSettings& settings, const SweepLog& log) {
  left.push_back(FormatText(Text(Str::LeftWhereItWas), {path, why}));
  // The log line is written only when LoggDeleted is on and a log function is set.
  if (settings.LoggDeleted && log) log(FormatText(Text(Str::LogLeftWhereItWas), {path, why}));
}

void Sweep::Leave(const std::string& path, const std::string& reason) {
  NoteLeft(left_, path, reason, settings_, log_);
}

bool Sweep::Refused(const std::string& path) {
  std::optional<GuardRefusal> refusal = tools_.guard.CheckUnchosen(path, settings_.BackupDir);
  if (refusal) Leave(path, RefusalText(*refusal));
  return refusal.has_value();
}

bool Sweep::RemoveFile(const std::string& path) {
  if (Refused(path)) return false;
  // With Backup on, the file goes to the recycle bin instead of being deleted.
  const bool removed = settings_.Backup ? tools_.removal.MoveToRecycleBin(path) : tools_.removal.RemoveFile(path);
  if (!removed) {
    Leave(path, tools_.removal.LastErrorText());
    return false;
  }
  ++removed_;
  return true;
}

bool Sweep::RemoveOwnBackup(const std::string& path) {
  // Own backups use their own guard check and are always deleted for good, whatever Backup says.
  if (std::optional<GuardRefusal> refusal = tools_.guard.CheckOwnBackup(path, settings_.BackupDir)) {
    Leave(path, RefusalText(*refusal));
    return false;
  }
  if (!tools_.removal.RemoveFile(path)) {
    Leave(path, tools_.removal.LastErrorText());
    return false;
  }
  ++removed_;
  return true;
}

bool Sweep::RemoveFolder(const std::string& path) {
  if (Refused(path)) return false;
  // A failed folder removal is neither noted nor counted, so a folder that still holds something
  // stays without a word.
  return tools_.removal.RemoveFolder(path);
}

std::optional<std::string> Sweep::Emptiable(std::string_view folder) {
  std::string top(folder);
  // "C:\Temp" becomes "C:\Temp\", and the guard and every path built below see this slash-ended
  // form.
  if (!top.ends_with('\\')) top += '\\';
  if (std::optional<GuardRefusal> refusal = tools_.guard.CheckEmptying(top, settings_.BackupDir)) {
    Leave(top, RefusalText(*refusal));
    return std::nullopt;
  }
  return top;
}

bool Sweep::RemoveFilesIn(std::string_view folder, std::uint32_t filter, const OwnFileRule& own) {
  std::optional<std::string> top = Emptiable(folder);
  if (!top) return false;
  // Listed first: removing while listing may skip or repeat entries.
  std::vector<FindEntry> files;
  // The directory bit is taken off the filter so that subfolders are not requested.
  auto search = tools_.finder.FindFirst(*top + "*.*", filter & ~kAttrDirectory);
  for (FindEntry entry; search && search->Next(entry);)
    if (!(entry.attributes & (kAttrDirectory | kAttrVolumeLabel)) && (!own || own(*top, entry)))
      files.push_back(std::move(entry));
  // RemoveFile records each outcome itself, and true is returned even when files stayed.
  for (const FindEntry& file : files) RemoveFile(*top + file.name);
  return true;
}

bool Sweep::EmptyFolderTree(std::string_view folder, const OwnFileRule& own) {
  std::optional<std::string> top = Emptiable(folder);
  if (!top) return false;
  struct Level {
    std::string folder;  // with its "\"
    std::unique_ptr<FindSearch> search;
  };
  // Kept on the heap: a very deep tree must not exhaust the thread's stack.
  std::vector<Level> levels;
  auto enter = [&](std::string path) {
    auto search = tools_.finder.FindFirst(path + "*.*", kAttrDirectory);
    levels.push_back({std::move(path), std::move(search)});
  };
  enter(std::move(*top));
  FindEntry entry;
  while (!levels.empty()) {
    Level& level = levels.back();
    if (!level.search->Next(entry)) {
      std::string done = std::move(level.folder);
      levels.pop_back();
      // A folder that still holds something stays, without a word; where
      // only some files are the tree's own, every folder stays.
      if (!levels.empty() && !own) RemoveFolder(done.substr(0, done.size() - 1));
      continue;
    }
    if (entry.name == "." || entry.name == "..") continue;
    std::string path = level.folder + entry.name;
    // A folder with a reparse point is a link. It is never entered, so the walk cannot follow it
    // out of the tree.
    bool folderLink = (entry.attributes & kAttrDirectory) && (entry.attributes & kAttrReparsePoint);
    if (folderLink && !own)
      RemoveFolder(path);  // the link alone, never what it points to
    else if (folderLink)
      continue;
    else if (entry.attributes & kAttrDirectory)
      enter(path + "\\");
    else if (!own || own(level.folder, entry))
      RemoveFile(path);
  }
  return true;
}

std::string LeftItemsText(const std::vector<std::string>& left) {
  if (left.empty()) return {};
  std::string text = Text(Str::LeftItemsHeading);
  // At most kNamedInMessage lines are named: with 11 lines, 8 are listed and the closing line
  // counts the other 3.
  for (size_t i = 0; i < left.size() && i < kNamedInMessage; ++i) text += "\r\n" + left[i];
  if (left.size() > kNamedInMessage)
    text += "\r\n" + FormatText(Text(Str::LeftItemsMore), {std::to_string(left.size() - kNamedInMessage)});
  return text;
}

}  // namespace nx
