#include "cleaners/files/KeywordDeletion.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "cleaners/RegistryWalker.h"
#include "cleaners/files/KeywordDriveRoot.h"
#include "core/TextUtil.h"
#include "core/Texts.h"
#include "services/KeyBackup.h"
#include "services/RegistryBackup.h"
#include "services/RegistryFunctions.h"
#include "services/Sweep.h"

namespace nx {
namespace {

constexpr std::uint32_t kAttrNormal = 0x80;

// The registry kinds as RegistryResultStillPresent numbers them; 0 for the
// file kinds.
int RegistryKind(const std::string& type) {
  if (type == Text(Str::KindRegistryKey)) return 1;
  if (type == Text(Str::KindRegistryValue)) return 2;
  if (type == Text(Str::KindRegistryData)) return 3;
  return 0;
}

std::string Noun(SectionHost& host) {
  return FormatText(Text(Str::NounKeyword), {host.KeywordText()});
}

std::string_view WithoutSlash(std::string_view folder) {
  if (folder.ends_with('\\')) folder.remove_suffix(1);
  return folder;
}

void Lower(std::string& count) {
  count = std::to_string(ParseInteger(count).value_or(0) - 1);
}

void Drop(KeywordResults& kw, size_t i) {
  kw.types.erase(kw.types.begin() + static_cast<std::ptrdiff_t>(i));
  kw.values.erase(kw.values.begin() + static_cast<std::ptrdiff_t>(i));
  kw.checks.erase(kw.checks.begin() + static_cast<std::ptrdiff_t>(i));
}

// Nothing goes before every confirmation is answered: the first pass asks
// each checked folder and key row, the second removes, rows last to first.
class Deletion {
public:
  Deletion(SectionHost& host, KeywordTools& tools, const ResultRows& rows)
      : host_(host), tools_(tools), settings_(host.Settings()), rows_(rows), kw_(host.Results().kw) {}

  void AskAll() {
    for (size_t i = rows_.size(); i-- > 0;) {
      if (!Checked(i)) continue;
      const std::string& value = kw_.values[i];
      if (kw_.types[i] == Text(Str::KindFolderName)) {
        Show(value);
        if (IsDriveRoot(value))
          Refuse(value);
        else if (std::optional<GuardRefusal> refusal = tools_.file.guard.CheckEmptying(value, settings_.BackupDir))
          Keep(value, RefusalText(*refusal));
        else
          AskFolder(i, value);
      } else if (const std::optional<RootKey> root = KeyRow(i)) {
        Show(value);
        answers_[i].agreed = AskKey(SplitRegistryPath(value), *root);
      }
    }
  }

  void RemoveAll() {
    for (size_t i = rows_.size(); i-- > 0;) {
      if (!Checked(i)) continue;
      const std::string value = kw_.values[i];
      const std::string& type = kw_.types[i];
      const int kind = RegistryKind(type);
      if (!kind && Kept(value)) continue;
      Show(value);
      if (type == Text(Str::KindFileName) || type == Text(Str::KindTextInFile)) {
        // A row stays for a file that stayed.
        if (std::optional<GuardRefusal> refusal = tools_.file.guard.CheckChosen(value)) {
          Leave(value, RefusalText(*refusal));
          continue;
        }
        if (!RemoveFile(value)) continue;
      } else if (type == Text(Str::KindFolderName)) {
        if (!Agreed(i)) continue;
        RemoveListed(value, answers_[i].items);
        if (tools_.file.removal.Attributes(WithoutSlash(value))) continue;
      } else {
        // A row locked under a checked key goes with that key; a key only
        // after its confirmation.
        const RegistryPathParts parts = SplitRegistryPath(value);
        const std::optional<RootKey> root = RootKeyFromName(parts.rootName);
        if (kind && IsSystemRegistryPlace(value)) {
          Leave(value, Text(Str::RegistrySystemPlace));
        } else if (kind && rows_[i].checkBoxEnabled && root && (kind != 1 || Agreed(i))) {
          const bool removed = kind == 1 ? RemoveKey(parts, *root) : RemoveValue(value, parts, *root, kind == 3);
          if (!removed) Leave(value, Text(Str::RegistryNotChanged));
        }
        continue;  // settled afterwards
      }
      Drop(kw_, i);
      Lower(kw_.filesAndFolders);
    }
    if (!left_.empty()) host_.ShowNotice(LeftItemsText(left_));
  }

private:
  // What a folder or key row's confirmation listed, and the user's answer.
  struct Answer {
    bool agreed = false;
    std::vector<std::string> items;
  };

  bool Checked(size_t i) const { return rows_[i].checked && i < kw_.values.size(); }

  bool Agreed(size_t i) const {
    const auto answer = answers_.find(i);
    return answer != answers_.end() && answer->second.agreed;
  }

  // A key row that is not locked under a checked key, with its root.
  std::optional<RootKey> KeyRow(size_t i) const {
    if (RegistryKind(kw_.types[i]) != 1 || !rows_[i].checkBoxEnabled) return std::nullopt;
    return RootKeyFromName(SplitRegistryPath(kw_.values[i]).rootName);
  }

  void Show(const std::string& value) {
    host_.SetStatus(1, value);
    host_.ProcessMessages();
  }

  // Inside a folder the user kept, or a drive root refused: it stays, and
  // so does its row, whatever else was agreed to.
  bool Kept(std::string_view path) const {
    return std::any_of(kept_.begin(), kept_.end(), [&](const std::string& folder) {
      return path.size() >= folder.size() && EqualsIgnoreCaseAscii(path.substr(0, folder.size()), folder);
    });
  }

  void Refuse(const std::string& folder) {
    const std::string kept = WithTrailingBackslash(folder);
    if (!kept.empty()) kept_.push_back(kept);
    Log(Str::DriveRootKept, folder);
    host_.ShowNotice(FormatText(Text(Str::DriveRootKept), {folder}));
  }

  // A folder the guard refuses stays with all it holds.
  void Keep(const std::string& folder, const std::string& why) {
    kept_.push_back(WithTrailingBackslash(folder));
    Leave(folder, why);
  }

  void Leave(const std::string& path, const std::string& why) {
    NoteLeft(left_, path, why, settings_, [this](const std::string& line) { host_.WriteLog(line); });
  }

  void AskFolder(size_t i, const std::string& folder) {
    Answer& answer = answers_[i];
    answer.items = FolderContents(folder);
    host_.SetStatus(0, "");
    host_.SetStatus(1, "");
    answer.agreed = host_.ConfirmDeletion(folder, answer.items, false);
    host_.SetStatus(0, FormatText(Text(Str::DeletingFor), {""}));
    if (!answer.agreed) kept_.push_back(WithTrailingBackslash(folder));
  }

  bool AskKey(const RegistryPathParts& parts, RootKey root) {
    TextList items;
    host_.SetStatus(0, FormatText(Text(Str::SearchingFor), {""}));
    WalkRegistry({.registry = tools_.registry, .control = HostWalkControl(host_), .lines = &items}, parts.keyPath, root,
                 wmConfirmList);
    host_.SetStatus(0, "");
    host_.SetStatus(1, "");
    const bool agreed = host_.ConfirmDeletion(parts.rootName + parts.keyPath, items, true);
    host_.SetStatus(0, FormatText(Text(Str::DeletingFor), {""}));
    return agreed;
  }

  // A file link goes as a link: the shell would move what it points to.
  // True when the file is gone.
  bool RemoveFile(const std::string& path, bool link = false, bool retried = false) {
    FileRemoval& removal = tools_.file.removal;
    if (settings_.Backup && !link)
      return Outcome([&] { return removal.MoveToRecycleBin(path); }, Str::LogRecycled, Str::LogRecycleFailed, path,
                     retried);
    return Outcome([&] { return removal.RemoveFile(path); }, Str::LogDeleted, Str::LogDeleteFailed, path, retried);
  }

  // The agreed folder and what its confirmation listed, as far as they go;
  // what lies in a folder the user kept stays.
  void RemoveListed(const std::string& folder, const std::vector<std::string>& items) {
    FileRemoval& removal = tools_.file.removal;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (it->ends_with('\\') || Kept(*it)) continue;
      std::optional<std::uint32_t> attributes = removal.Attributes(*it);
      if (!attributes || (*attributes & kAttrDirectory)) continue;
      // What the folder holds was seen in a list, not as rows of its own.
      if (std::optional<GuardRefusal> refusal = tools_.file.guard.CheckUnchosen(*it, settings_.BackupDir)) {
        Leave(*it, RefusalText(*refusal));
        continue;
      }
      host_.SetStatus(1, *it);
      removal.SetAttributes(*it, kAttrNormal);
      RemoveFile(*it, (*attributes & kAttrReparsePoint) != 0, true);
    }
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      if (it->ends_with('\\') && !Kept(*it)) RemoveEmptyFolder(*it);
    if (removal.Attributes(WithoutSlash(folder))) RemoveEmptyFolder(folder);
  }

  // True when the key is gone.
  bool RemoveKey(const RegistryPathParts& parts, RootKey root) {
    // No backup, no delete: the backup is the user's only way back.
    if (settings_.Backup &&
        !BackUpKeyTree(tools_.editor, tools_.file.files, settings_.BackupDir, parts.rootName, parts.keyPath))
      return false;
    const bool removed =
        tools_.registry.DeleteKeyTree(root, parts.keyPath) && !KeyExists(tools_.registry, root, parts.keyPath);
    Log(removed ? Str::LogDeleted : Str::LogDeleteFailed, parts.rootName + parts.keyPath);
    return removed;
  }

  bool RemoveValue(const std::string& value, const RegistryPathParts& parts, RootKey root, bool dataOnly) {
    const RegistryBackup backup{tools_.file.files, tools_.file.codec, settings_.Backup, settings_.BackupDir};
    const size_t data = value.find(kRegistryArrow, value.find(kRegistryArrow) + kRegistryArrow.size());
    const FoundData found = ShownDataIs(data == std::string::npos ? "" : value.substr(data + kRegistryArrow.size()));
    const bool removed =
        dataOnly ? ClearFoundData(tools_.registry, backup, root, parts.keyPath, parts.shownValueName, found)
                 : DeleteFoundValue(tools_.registry, backup, root, parts.keyPath, parts.shownValueName, found);
    Log(removed ? Str::LogDeleted : Str::LogDeleteFailed, value);
    return removed;
  }

  // The folder first, then every file and every folder the walk enters, each
  // once; a folder link is listed after the folder that holds it, never
  // entered, so that it goes as a link before that folder.
  std::vector<std::string> FolderContents(const std::string& folder) {
    std::vector<std::string> items;
    // With its "\" the path would name what a link points to.
    std::optional<std::uint32_t> attributes = tools_.file.removal.Attributes(WithoutSlash(folder));
    if (attributes && (*attributes & kAttrReparsePoint)) return {folder};
    host_.SetStatus(0, FormatText(Text(Str::SearchingFor), {Text(Str::NounFiles)}));
    std::set<std::string> seen;
    const SearchActions actions{.onFile = [&](const FileRecord& file) { items.push_back(file.path); },
                                .onFolderEntry =
                                    [&](const std::string& entered) {
                                      if (!seen.insert(entered).second) return;
                                      items.push_back(entered);
                                      AddFolderLinks(entered, items);
                                    }};
    SearchFolderTree(tools_.file.finder, folder, skFolderContents, actions, HostWalkControl(host_));
    return items;
  }

  void AddFolderLinks(const std::string& folder, std::vector<std::string>& items) {
    FindEntry entry;
    for (auto listing = tools_.file.finder.FindFirst(folder + "*.*", kAttrAny); listing->Next(entry);)
      if ((entry.attributes & kAttrDirectory) && (entry.attributes & kAttrReparsePoint))
        items.push_back(folder + entry.name + "\\");
  }

  void RemoveEmptyFolder(const std::string& folder) {
    FileRemoval& removal = tools_.file.removal;
    const std::string_view path = WithoutSlash(folder);
    if (!removal.Attributes(path)) return;
    removal.SetAttributes(path, kAttrNormal);
    Outcome([&] { return removal.RemoveFolder(path); }, Str::LogDeleted, Str::LogDeleteFailed, folder, true);
  }

  // With `retried`, a logged failure is followed by one more attempt: its
  // success line, or the system's reason why it failed again.
  bool Outcome(const std::function<bool()>& remove, Str done, Str failed, const std::string& item, bool retried) {
    if (remove()) {
      Log(done, item);
      return true;
    }
    Log(failed, item);
    if (!retried || !settings_.LoggDeleted) return false;
    if (remove()) {
      Log(done, item);
      return true;
    }
    host_.WriteLog(tools_.file.removal.LastErrorText());
    return false;
  }

  void Log(Str line, const std::string& item) {
    if (settings_.LoggDeleted) host_.WriteLog(FormatText(Text(line), {item}));
  }

  SectionHost& host_;
  KeywordTools& tools_;
  const AppSettings& settings_;
  const ResultRows& rows_;
  KeywordResults& kw_;
  std::map<size_t, Answer> answers_;  // by row
  std::vector<std::string> kept_;     // with their "\"
  std::vector<std::string> left_;     // "path: why" of what the guard kept
};

bool AskDelete(SectionHost& host) {
  const std::string question = Text(Str::DeleteQuestion) + Text(Str::NounKeywordFindings) + Text(Str::QuestionEnd) +
                               "\r\n" + Text(Str::ConfirmationsFollow);
  return host.ShowMsg(Text(Str::DeleteCaption), question, Text(Str::DialogYes), Text(Str::DialogNo), true, true) == 1;
}

void DeleteChecked(SectionHost& host, KeywordTools& tools, const ResultRows& rows) {
  Deletion deletion(host, tools, rows);
  deletion.AskAll();
  deletion.RemoveAll();
}

// Every checked registry finding: a key still there stays unchecked, the
// others leave the list.
void SettleRegistryFindings(SectionHost& host, KeywordTools& tools) {
  KeywordResults& kw = host.Results().kw;
  for (size_t i = kw.values.size(); i-- > 0;) {
    const int kind = RegistryKind(kw.types[i]);
    if (!kind || kw.checks[i] != "1") continue;
    if (RegistryResultStillPresent(tools.registry, kw.values[i], kind)) {
      kw.checks[i] = "0";
    } else {
      Drop(kw, i);
      Lower(kw.registryEntries);
    }
  }
}

}  // namespace

void KeywordDelete(SectionHost& host, KeywordTools& tools) {
  const ResultRows rows = host.Rows();
  WriteCheckMarks(SectionCode::KW, rows, host.Results());
  const bool anyChecked = std::any_of(rows.begin(), rows.end(), [](const ResultRow& row) { return row.checked; });
  if (anyChecked && AskDelete(host)) {
    host.SetStopEnabled(false);
    host.SetStatus(0, FormatText(Text(Str::DeletingFor), {""}));
    const bool logging = host.Settings().LoggDeleted;
    if (logging) host.WriteLog(FormatText(Text(Str::DeletingStarted), {Noun(host)}));
    DeleteChecked(host, tools, rows);
    if (logging) host.WriteLog(FormatText(Text(Str::DeletingFinished), {Noun(host)}));
  }
  SettleRegistryFindings(host, tools);
  host.ShowSection(SectionCode::KW);
}

}  // namespace nx
