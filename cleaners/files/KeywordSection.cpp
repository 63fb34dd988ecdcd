#include "cleaners/files/KeywordSection.h"

#include <chrono>
#include <cmath>
#include <deque>
#include <memory>
#include <unordered_set>

#include "cleaners/RegistryWalker.h"
#include "cleaners/files/KeywordDeletion.h"
#include "cleaners/files/KeywordDriveRoot.h"
#include "core/TextUtil.h"
#include "core/Texts.h"
#include "services/TextReaders.h"

namespace nx {
namespace {

constexpr RootKey kSearchedRoots[] = {RootKey::ClassesRoot, RootKey::CurrentUser, RootKey::LocalMachine,
                                      RootKey::CurrentConfig};

bool On(const std::string& switches, size_t position) {
  return switches.size() > position && switches[position] == '1';
}

// Files ahead of the oldest unanswered text search: enough to keep the
// readers busy, few enough that Stop waits for little.
constexpr size_t kMostAhead = 64;
// How often the window is let handle its messages while the walk waits.
constexpr std::chrono::milliseconds kPumpEvery{50};

// The tests on one path of the walk: a file's path, or a folder's with its
// trailing "\". A file's text is searched by the readers while the walk goes
// on; findings that come after it wait for its answer, so that all come in
// the walk's order.
class PathTests {
public:
  PathTests(SectionHost& host, KeywordTools& tools, const KeywordMatch& keyword, const std::string& switches)
      : host_(host), tools_(tools), keyword_(keyword), switches_(switches) {
    if (On(switches, 2))
      readers_ = std::make_unique<TextReaders>(tools.file.files, tools.file.codec, keyword, tools.textReaders);
  }

  size_t toAnalyse = 0;

  void Test(const std::string& path) {
    const bool isFile = !path.ends_with('\\');
    if (On(switches_, 2) && isFile) ShowProgress();
    const size_t slash = path.rfind('\\');
    if (On(switches_, 1)) TestFolderName(path.substr(0, slash + 1));
    if (On(switches_, 0) && keyword_.In(std::string_view(path).substr(slash + 1)) &&
        tools_.file.files.FileExists(path))
      Add(Str::KindFileName, path);
    if (On(switches_, 2) && isFile) {
      readers_->Add(path);
      pending_.push_back({Str::KindTextInFile, path, true});
    }
    Settle(false);
  }

  // Every finding in; `all` waits for the searches still under way.
  void Settle(bool all) {
    while (!pending_.empty()) {
      const bool wait = all || readers_->Waiting() > kMostAhead;
      const Pending& next = pending_.front();
      if (next.searched) {
        const std::optional<bool> holds = readers_->Next(wait ? kPumpEvery : std::chrono::milliseconds(0));
        if (!holds) {
          if (!wait) return;
          host_.ProcessMessages();
          continue;
        }
        if (*holds) Store(next.kind, next.value);
      } else {
        Store(next.kind, next.value);
      }
      pending_.pop_front();
    }
  }

private:
  struct Pending {
    Str kind;
    std::string value;
    bool searched;  // found only if the file's text holds the keyword
  };

  // Shown again only when the figure changes, not once per file.
  void ShowProgress() {
    ++analysed_;
    const double share = toAnalyse ? 100.0 * static_cast<double>(analysed_) / static_cast<double>(toAnalyse) : 100.0;
    const long percent = std::lround(share);
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    host_.SetStatus(0, Text(Str::AnalyzingFiles) + " (" + std::to_string(percent) + "%)");
  }

  // A folder is found once, however many of its files the walk shows; a
  // drive root never, whatever the keyword: deleting it would wipe the drive.
  void TestFolderName(const std::string& folder) {
    std::string_view name(folder);
    if (name.ends_with('\\')) name.remove_suffix(1);
    name = name.substr(name.rfind('\\') + 1);
    if (!keyword_.In(name) || IsDriveRoot(folder) || !folders_.insert(folder).second) return;
    Add(Str::KindFolderName, folder);
  }

  void Add(Str kind, const std::string& value) {
    if (pending_.empty())
      Store(kind, value);
    else
      pending_.push_back({kind, value, false});
  }

  void Store(Str kind, const std::string& value) {
    KeywordResults& kw = host_.Results().kw;
    kw.types.push_back(Text(kind));
    kw.values.push_back(value);
    kw.checks.push_back("0");
    kw.filesAndFolders = std::to_string(ParseInteger(kw.filesAndFolders).value_or(0) + 1);
  }

  SectionHost& host_;
  KeywordTools& tools_;
  const KeywordMatch& keyword_;
  const std::string& switches_;
  size_t analysed_ = 0;
  long shownPercent_ = -1;
  std::unordered_set<std::string> folders_;
  std::deque<Pending> pending_;
  std::unique_ptr<TextReaders> readers_;
};

// "%s files and folders." without its full stop, then "were found. ".
std::string FoundLine(Str text, const std::string& count) {
  std::string line = FormatText(Text(text), {count});
  if (line.ends_with('.')) line.pop_back();
  return line + " " + Text(Str::WereFound);
}

void SearchDrives(SectionHost& host, KeywordTools& tools, PathTests& tests, const std::string& switches) {
  if (On(switches, 2)) {
    const SearchActions count{.onFile = [&](const FileRecord&) { ++tests.toAnalyse; }};
    SearchScanDrives(host, tools.file, skCountFiles, count);
  }
  if (!On(switches, 0) && !On(switches, 1) && !On(switches, 2)) return;
  // Each folder comes once for every entry it holds: asked once per folder.
  SystemFileFilter system(tools.file.guard), systemFolders(tools.file.guard);
  const SearchActions actions{.onFile =
                                  [&](const FileRecord& file) {
                                    if (!system.Holds(file.path)) tests.Test(file.path);
                                  },
                              .onFolderEntry =
                                  [&](const std::string& folder) {
                                    if (!systemFolders.Holds(folder)) tests.Test(folder);
                                  }};
  SearchScanDrives(host, tools.file, skKeyword, actions);
  tests.Settle(true);
}

void SearchRegistry(SectionHost& host, KeywordTools& tools, const KeywordMatch& keyword, const std::string& switches) {
  if (!On(switches, 3) && !On(switches, 4) && !On(switches, 5)) return;
  const RegistryWalk walk{.registry = tools.registry,
                          .control = HostWalkControl(host),
                          .keyword = &keyword,
                          .switches = switches,
                          .hits = &host.Results().kw};
  for (RootKey root : kSearchedRoots) {
    if (host.StopFlag()) break;
    host.SetStatus(0, FormatText(Text(Str::SearchingFor), {RootKeyName(root)}));
    WalkRegistry(walk, "\\", root, wmKeyword);
  }
}

}  // namespace

void KeywordScan(SectionHost& host, KeywordTools& tools) {
  const std::string keyword = host.KeywordText();
  if (keyword.empty()) {
    host.ShowNotice(Text(Str::NoKeyword));
    host.FocusKeywordBox();
    return;
  }
  host.EnableKeywordBox(false);
  const AppSettings& settings = host.Settings();
  const std::string noun = FormatText(Text(Str::NounKeyword), {keyword});
  if (settings.LoggScans) host.WriteLog(FormatText(Text(Str::ScanStarted), {noun}));
  host.SetStopFlag(false);
  host.Results().kw = {};
  host.SetStatus(0, FormatText(Text(Str::SearchingFor), {Text(Str::NounFiles)}));
  const std::string switches = settings.KWScan;
  const KeywordMatch match(keyword, tools.folding);
  PathTests tests(host, tools, match, switches);
  SearchDrives(host, tools, tests, switches);
  SearchRegistry(host, tools, match, switches);
  host.ShowSection(SectionCode::KW);
  if (settings.LoggScans) {
    const KeywordResults& kw = host.Results().kw;
    host.WriteLog(FormatText(Text(Str::ScanFinished), {noun}));
    host.WriteLog(FoundLine(Str::KeywordFilesFound, kw.filesAndFolders));
    host.WriteLog(FoundLine(Str::KeywordRegistryFound, kw.registryEntries));
  }
  host.EnableKeywordBox(true);
  host.SetStopFlag(false);
}

SectionOperations KeywordOperations(KeywordTools& tools) {
  SectionOperations operations;
  operations.actions[2] = [&tools](SectionHost& host) { KeywordDelete(host, tools); };
  operations.actions[3] = [&tools](SectionHost& host) { KeywordScan(host, tools); };
  return operations;
}

}  // namespace nx
