#include "cleaners/FileDeletion.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "cleaners/files/DuplicateContent.h"
#include "services/Sweep.h"
#include "core/FormatSize.h"
#include "core/Texts.h"

namespace nx {
namespace {

bool RemovesFindings(std::optional<SectionCode> code) {
  return code == SectionCode::SC || code == SectionCode::TF || code == SectionCode::FA;
}

// The percentage rounds halves to even, as the default rounding mode does.
std::string PercentText(size_t removed, size_t checked) {
  double percent = std::nearbyint(100.0 / static_cast<double>(checked) * static_cast<double>(removed));
  return FormatText(Text(Str::PercentDone), {std::to_string(static_cast<long long>(percent))});
}

class Deletion {
public:
  Deletion(SectionHost& host, FileSectionTools& tools, std::uint64_t& deletedBytes, bool logEachFile)
      : host_(host), tools_(tools), deletedBytes_(deletedBytes), settings_(host.Settings()), logEachFile_(logEachFile) {}

  // True when the file is gone.
  bool Remove(const std::string& path) {
    // Whatever the marks say, the system's own files stay.
    if (std::optional<GuardRefusal> refusal = tools_.guard.CheckChosen(path))
      return Failed(path, RefusalText(*refusal));
    std::optional<std::uint32_t> attributes = tools_.removal.Attributes(path);
    // A folder where a file was would go with everything in it.
    if (attributes && (*attributes & kAttrDirectory)) return Failed(path, {});
    if (attributes && (*attributes & kAttrReadOnly)) {
      if (!MayRemoveReadOnly(path)) return Failed(path, {});
      tools_.removal.SetAttributes(path, *attributes & ~kAttrReadOnly);
    }
    std::uint64_t size = QueryFileSize(tools_.finder, path);
    bool removed = settings_.Backup ? tools_.removal.MoveToRecycleBin(path) : tools_.removal.RemoveFile(path);
    if (!removed) {
      std::string why = tools_.removal.LastErrorText();
      // A read-only file goes back to how it was found.
      if (attributes && (*attributes & kAttrReadOnly) && tools_.removal.Attributes(path))
        tools_.removal.SetAttributes(path, *attributes);
      return Failed(path, why);
    }
    deletedBytes_ += size;
    Log(settings_.Backup ? Str::LogRecycled : Str::LogDeleted, path);
    return true;
  }

  // Keeps the file; false.
  bool Leave(const std::string& path, const std::string& why) { return Failed(path, why); }

  // Each "path: why" of the files that stayed for a reason the user did not give.
  std::vector<std::string> left;

private:
  bool MayRemoveReadOnly(const std::string& path) {
    ReadOnlyAnswer answer = host_.LastReadOnlyAnswer();
    if (answer != ReadOnlyAnswer::YesToAll && answer != ReadOnlyAnswer::NoToAll)
      answer = host_.AskReadOnly(FormatText(Text(Str::ReadOnlyQuestion), {path}));
    return answer == ReadOnlyAnswer::Yes || answer == ReadOnlyAnswer::YesToAll;
  }

  // why: empty when the user declined the file.
  bool Failed(const std::string& path, const std::string& why) {
    Log(settings_.Backup ? Str::LogRecycleFailed : Str::LogDeleteFailed, path);
    if (why.empty()) return false;
    NoteLeft(left, path, why, settings_, [this](const std::string& line) { host_.WriteLog(line); });
    return false;
  }

  void Log(Str pattern, const std::string& path) {
    if (settings_.LoggDeleted && logEachFile_) host_.WriteLog(FormatText(Text(pattern), {path}));
  }

  SectionHost& host_;
  FileSectionTools& tools_;
  std::uint64_t& deletedBytes_;
  const AppSettings& settings_;
  bool logEachFile_;
};

// Panel 0 names what happens to the files; returns the checked count.
size_t StartDeleting(SectionHost& host, const ResultRows& rows) {
  host.SetStatus(0, Text(host.Settings().Backup ? Str::MovingToRecycleBin : Str::DeletingPleaseWait));
  size_t checked = 0;
  for (const ResultRow& row : rows) {
    checked += row.checked ? 1 : 0;
    for (const ResultRow& child : row.children) checked += child.checked ? 1 : 0;
  }
  return checked;
}

// Which copies of a group are still the files the scan found: there, with
// the group's size and time. The last of them is never removed, however the
// marks got there, and a file changed since the scan is left alone.
class CopiesOnDisk {
public:
  // removed: the copies this deletion took so far.
  CopiesOnDisk(FileFinder& finder, const ResultRow& group, const std::vector<bool>& removed)
      : finder_(finder),
        group_(group),
        removed_(removed),
        size_(ParseInteger(ColumnText(group, 2))),
        time_(ParseInteger(group.data)) {}

  bool MayRemove(size_t copy) { return IsCopy(copy) && OtherCopyStays(copy); }

private:
  bool IsCopy(size_t copy) const {
    if (removed_[copy] || !size_ || !time_) return false;
    FindEntry entry;
    // Hidden copies were listed too.
    auto search = finder_.FindFirst(group_.children[copy].caption + group_.caption, kAttrHidden | kAttrSystem);
    return search->Next(entry) && entry.size == static_cast<std::uint64_t>(*size_) &&
           static_cast<std::int32_t>(entry.lastWrite) == *time_;
  }

  // Unchecked copies are the first to stand for the group.
  bool OtherCopyStays(size_t copy) {
    if (keeper_ && *keeper_ != copy && IsCopy(*keeper_)) return true;
    keeper_.reset();
    for (bool checked : {false, true})
      for (size_t other = 0; other < removed_.size(); ++other)
        if (other != copy && group_.children[other].checked == checked && IsCopy(other)) {
          keeper_ = other;
          return true;
        }
    return false;
  }

  FileFinder& finder_;
  const ResultRow& group_;
  const std::vector<bool>& removed_;
  std::optional<std::int64_t> size_, time_;
  std::optional<size_t> keeper_;
};

// Why a copy found by its content must stay, just before it would go: no
// unchecked copy is there to stand for it, or none holds its bytes any more.
std::optional<Str> ContentCheck(FileSystem& files, const ResultRow& group, size_t copy) {
  bool kept = false;
  for (const ResultRow& other : group.children) {
    if (other.checked || !files.FileExists(other.caption)) continue;
    kept = true;
    if (SameBytes(files, group.children[copy].caption, other.caption)) return std::nullopt;
  }
  return kept ? Str::CopyDiffersFromKept : Str::NoCopyStays;
}

// A group with fewer than two copies left holds no duplicates any more,
// unless one of them stayed against its check mark.
void UpdateGroup(ResultRow& group, const std::vector<bool>& removed, ResultRows& kept) {
  std::vector<ResultRow> copies;
  for (size_t c = 0; c < group.children.size(); ++c)
    if (!removed[c]) copies.push_back(std::move(group.children[c]));
  bool changed = copies.size() != group.children.size();
  bool failed = std::any_of(copies.begin(), copies.end(), [](const ResultRow& copy) { return copy.checked; });
  group.children = std::move(copies);
  if (changed && group.children.size() < 2 && !failed) return;
  if (changed && group.columns.size() >= 3) {
    auto size = ParseInteger(group.columns[1]).value_or(0);
    group.columns[0] = std::to_string(group.children.size());
    group.columns[2] = std::to_string(size * static_cast<std::int64_t>(group.children.size()));
  }
  kept.push_back(std::move(group));
}

}  // namespace

std::string RowCaptionPath(const ResultRow& row) {
  return row.caption;
}

DeletionResult DeleteCheckedFiles(SectionHost& host, FileSectionTools& tools, std::uint64_t& deletedBytes,
                                  const RowPathSource& pathOf) {
  host.SetIdle(false);
  host.SetStopEnabled(false);
  const AppSettings& settings = host.Settings();
  const ResultRows rows = host.Rows();
  size_t checked = StartDeleting(host, rows);

  Deletion deletion(host, tools, deletedBytes, true);
  std::vector<size_t> removed;
  int failures = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].checked) continue;
    host.SetStatus(1, PercentText(removed.size(), checked));
    host.ProcessMessages();
    if (deletion.Remove(pathOf(rows[i])))
      removed.push_back(i);
    else
      ++failures;
  }

  std::optional<SectionCode> code = host.CurrentSection();
  if (RemovesFindings(code)) {
    RemoveRows(*code, removed, host.Results());
    host.ShowSection(*code);
  }
  if (settings.LoggDeleted) host.WriteLog(FormatText(Text(Str::LogDeletedSize), {FormatSize(deletedBytes)}));
  host.SetStatus(0, "");
  host.SetStatus(1, "");
  host.SetIdle(true);
  return {failures, std::move(deletion.left)};
}

DeletionResult DeleteCheckedDuplicates(SectionHost& host, FileSectionTools& tools, std::uint64_t& deletedBytes) {
  ResultRows rows = host.Rows();
  size_t checked = StartDeleting(host, rows);
  Deletion deletion(host, tools, deletedBytes, false);
  size_t removedCount = 0;
  int failures = 0;
  ResultRows kept;
  const bool byContent = host.Results().df.byContent;
  for (ResultRow& group : rows) {
    std::vector<bool> removed(group.children.size());
    CopiesOnDisk onDisk(tools.finder, group, removed);
    auto mayRemove = [&](size_t c) {
      if (!byContent) return onDisk.MayRemove(c);
      std::optional<Str> why = ContentCheck(tools.files, group, c);
      return !why || deletion.Leave(group.children[c].caption, Text(*why));
    };
    for (size_t c = 0; c < group.children.size(); ++c) {
      if (!group.children[c].checked) continue;
      host.SetStatus(1, PercentText(removedCount, checked));
      host.ProcessMessages();
      const std::string path = byContent ? group.children[c].caption : group.children[c].caption + group.caption;
      if (mayRemove(c) && deletion.Remove(path)) {
        removed[c] = true;
        ++removedCount;
      } else {
        ++failures;
      }
    }
    UpdateGroup(group, removed, kept);
  }
  host.ShowRows(kept);
  if (host.Settings().LoggDeleted) {
    const std::string files = Text(Str::NounFiles);
    host.WriteLog(std::to_string(removedCount) + " " + FormatText(Text(Str::DeletedSuccessfully), {files}));
    if (failures > 0) host.WriteLog(std::to_string(failures) + FormatText(Text(Str::CouldNotBeRemoved), {files}));
  }
  host.SetStatus(0, "");
  host.SetStatus(1, "");
  return {failures, std::move(deletion.left)};
}

bool RunDeleteAction(SectionHost& host, const std::string& noun, std::string& total,
                     const std::function<DeletionResult(std::uint64_t& deletedBytes)>& remove) {
  if (host.ShowMsg(Text(Str::DeleteCaption), Text(Str::DeleteQuestion) + noun + Text(Str::QuestionEnd),
                   Text(Str::DialogYes), Text(Str::DialogNo), true, true) != 1)
    return false;
  const bool log = host.Settings().LoggDeleted;
  if (log) host.WriteLog(FormatText(Text(Str::DeletingStarted), {noun}));
  std::uint64_t deleted = 0;
  const DeletionResult result = remove(deleted);
  if (log) host.WriteLog(FormatText(Text(Str::DeletingFinished), {noun}));
  std::string notice = result.failures > 0
                           ? std::to_string(result.failures) + FormatText(Text(Str::CouldNotBeRemoved), {noun})
                           : FormatText(Text(Str::DeletedSuccessfully), {noun});
  if (!result.left.empty()) notice += "\r\n\r\n" + LeftItemsText(result.left);
  host.ShowNotice(notice);
  std::uint64_t stored = StoredTotal(total);
  total = std::to_string(stored > deleted ? stored - deleted : 0);
  return true;
}

}  // namespace nx
