#include "cleaners/internet/CacheSection.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "cleaners/FileDeletion.h"
#include "cleaners/internet/BrowserCacheRows.h"
#include "cleaners/internet/CacheWalk.h"
#include "cleaners/internet/MarkedCaches.h"
#include "cleaners/internet/OperaSettings.h"
#include "core/FormatSize.h"
#include "core/TextUtil.h"
#include "core/Texts.h"
#include "sections/Sections.h"
#include "services/SettingsStore.h"

namespace nx {
namespace {

// More than any settings file holds; a larger one is read that far.
constexpr size_t kSettingsFileLimit = 16u << 20;

std::string InBrowser(Str name) {
  return "(" + Text(name) + ")";
}

struct OtherBrowser {
  std::string_view switchName;
  Str name;
  OtherBrowserCache CacheResults::*result;
  MarkedCache kind;
  std::vector<std::string> (*folders)(SectionHost&, InternetSectionTools&, const MarkerSearch&);
};

constexpr OtherBrowser kOtherBrowsers[] = {
    {"NS6xCache", Str::BrowserNetscape6, &CacheResults::netscape6, MarkedCache::Netscape6, Netscape6CacheFolders},
    {"NS4xCache", Str::BrowserNetscape4, &CacheResults::netscape4, MarkedCache::Netscape4, Netscape4CacheFolders},
    {"OP6xCache", Str::BrowserOpera6, &CacheResults::opera6, MarkedCache::Opera6, Opera6CacheFolders},
};

// A browser's cache folder, to be emptied of that cache's files only.
struct CacheFolder {
  const OtherBrowser* browser;
  std::string folder;
};

// The folders of the browsers switched on that the guard lets be emptied and
// that look like the browser's cache; others are not that browser's cache.
std::vector<CacheFolder> CacheFoldersOf(SectionHost& host, InternetSectionTools& tools,
                                        std::span<const OtherBrowser> browsers, const MarkerSearch& search) {
  std::vector<CacheFolder> folders;
  for (const OtherBrowser& browser : browsers) {
    if (!BrowserSwitchOn(tools.registry, browser.switchName)) continue;
    for (std::string& folder : browser.folders(host, tools, search))
      // No browser keeps its cache directly in a user's or the system's
      // folder, so a marker file there names no cache.
      if (!tools.files.guard.CheckUnchosen(folder, host.Settings().BackupDir) &&
          LooksLikeCache(tools.files.finder, browser.kind, folder))
        folders.push_back({&browser, std::move(folder)});
  }
  return folders;
}

// The folders named in the Delete question, one a line.
std::string FolderLines(const std::vector<CacheFolder>& folders) {
  if (folders.empty()) return {};
  std::string text = "\r\n\r\n" + Text(Str::CacheFoldersEmptied);
  for (const CacheFolder& cache : folders) text += "\r\n" + cache.folder + " " + InBrowser(cache.browser->name);
  return text;
}

// Removes each cache's own files through the guard; the others stay.
void EmptyCaches(SectionHost& host, const std::vector<CacheFolder>& folders, Sweep& sweep) {
  for (const CacheFolder& cache : folders) {
    host.SetStatus(0, FormatText(Text(Str::DeletingNounPleaseWait), {Text(Str::NounCache)}) + " " +
                          InBrowser(cache.browser->name));
    host.ProcessMessages();
    sweep.EmptyFolderTree(cache.folder, CacheOwnFiles(cache.browser->kind, cache.folder));
  }
}

std::string FolderPart(const std::string& path) {
  return path.substr(0, path.rfind('\\') + 1);
}

}  // namespace

MarkerSearch WalkOfItsOwn(SectionHost& host, InternetSectionTools& tools) {
  return [&host, &tools](const std::vector<std::string>& roots, std::string_view name) {
    std::vector<std::string> found;
    for (const std::string& root : roots) CollectFiles(tools.files.finder, root, name, found, HostWalkControl(host));
    return found;
  };
}

bool BrowserSwitchOn(Registry& registry, std::string_view name) {
  auto key = registry.OpenKey(RootKey::CurrentUser, kSettingsKey, false);
  return key && key->ValueExists(name) && key->ReadInteger(name) == 1;
}

std::vector<std::string> Netscape6CacheFolders(SectionHost&, InternetSectionTools& tools, const MarkerSearch& search) {
  std::vector<std::string> maps = search({tools.netscape6Drive}, "_CACHE_MAP_");
  for (std::string& map : maps) map = FolderPart(map);
  return maps;
}

std::vector<std::string> Netscape4CacheFolders(SectionHost& host, InternetSectionTools&,
                                               const MarkerSearch& search) {
  std::vector<std::string> folders;
  for (const std::string& file : search(ScanDriveRoots(host.Settings()), "fat.db"))
    if (ContainsIgnoreCaseAscii(file, "CACHE")) folders.push_back(FolderPart(file));
  return folders;
}

std::vector<std::string> Opera6CacheFolders(SectionHost& host, InternetSectionTools& tools, const MarkerSearch& search) {
  std::vector<std::string> folders;
  for (const std::string& file : search(ScanDriveRoots(host.Settings()), "Opera6.ini")) {
    std::optional<std::string> settings = tools.files.files.ReadFile(file, kSettingsFileLimit);
    if (!settings) throw std::runtime_error(FormatText(Text(Str::OperaSettingsUnreadable), {file}));
    std::optional<std::string> folder = OperaCacheFolder(*settings);
    if (!folder) continue;
    std::string path = tools.files.codec.FromAnsi(*folder);
    if (!tools.files.files.DirectoryExists(path)) continue;
    if (!path.ends_with('\\')) path += '\\';
    folders.push_back(std::move(path));
  }
  return folders;
}

std::uint64_t MeasureCacheFolders(SectionHost& host, InternetSectionTools& tools, MarkedCache kind,
                                  const std::vector<std::string>& folders, std::uint64_t& count) {
  std::uint64_t total = 0;
  count = 0;
  for (const std::string& folder : folders) {
    const OwnFileRule own = CacheOwnFiles(kind, folder);
    const SearchActions actions{.onFile = [&](const FileRecord& file) {
      const size_t slash = file.path.rfind('\\') + 1;
      if (!own(file.path.substr(0, slash), {file.path.substr(slash), file.attributes, file.size, file.lastWrite}))
        return;
      ++count;
      total += file.size;
    }};
    SearchFolderTree(tools.files.finder, folder, skCacheFiles, actions, HostWalkControl(host));
  }
  return total;
}

std::uint64_t ScanInternetExplorerCache(SectionHost& host, InternetSectionTools& tools) {
  CacheResults& ca = host.Results().ca;
  std::uint64_t total = 0;
  tools.cache.Enumerate("", [&](const UrlCacheEntry& entry) {
    AppendCacheRow(ca, entry, tools);
    ca.fileCounts.emplace_back("1");
    total += entry.size;
    host.ProcessMessages();
  });
  return total;
}

void CacheScan(SectionHost& host, InternetSectionTools& tools, const MarkerSearch& search) {
  const AppSettings& settings = host.Settings();
  const std::string noun = Text(Str::NounCache);
  const std::string searching = FormatText(Text(Str::SearchingFor), {noun}) + " ";
  host.SetStopFlag(false);
  if (settings.LoggScans) host.WriteLog(FormatText(Text(Str::ScanStarted), {noun}));
  host.SetStatus(0, searching + InBrowser(Str::BrowserInternetExplorer));
  CacheResults& ca = host.Results().ca;
  ca = {};
  const std::uint64_t total = ScanInternetExplorerCache(host, tools);
  ca.totalSize = std::to_string(total);
  host.ProcessMessages();
  for (const OtherBrowser& browser : kOtherBrowsers) {
    if (!BrowserSwitchOn(tools.registry, browser.switchName)) continue;
    host.SetStatus(0, searching + InBrowser(browser.name));
    std::vector<std::string> folders;
    for (CacheFolder& cache : CacheFoldersOf(host, tools, {&browser, 1}, search))
      folders.push_back(std::move(cache.folder));
    std::uint64_t count = 0;
    const std::uint64_t size = MeasureCacheFolders(host, tools, browser.kind, folders, count);
    ca.*browser.result = {std::to_string(count), std::to_string(size)};
  }
  AppendBrowserCacheRows(host, tools, ca);
  host.ShowSection(SectionCode::CA);
  if (settings.LoggScans) {
    host.WriteLog(FormatText(Text(Str::ScanFinished), {noun}));
    // Internet Explorer's files: the browsers' rows are whole caches.
    const auto files = std::count(ca.sources.begin(), ca.sources.end(), std::string());
    host.WriteLog(std::to_string(files) + " " + Text(Str::NounFiles) + " " + Text(Str::WereFound) +
                  "(" + FormatSize(static_cast<std::int64_t>(total)) + ")");
  }
  host.SetStopFlag(false);
}

void CacheScan(SectionHost& host, InternetSectionTools& tools) {
  CacheScan(host, tools, WalkOfItsOwn(host, tools));
}

void CacheDelete(SectionHost& host, InternetSectionTools& tools) {
  const std::string noun = Text(Str::NounCache);
  // Named in the question, so the user sees every folder before it is emptied.
  const std::vector<CacheFolder> folders = CacheFoldersOf(host, tools, kOtherBrowsers, WalkOfItsOwn(host, tools));
  const CacheDeleteTexts texts{noun, Text(Str::NounFiles), InBrowser(Str::BrowserInternetExplorer),
                               FolderLines(folders)};
  CacheResults& ca = host.Results().ca;
  auto emptyOthers = [&] {
    Sweep sweep(tools.files.Sweeping(), host.Settings(), [&host](const std::string& line) { host.WriteLog(line); });
    EmptyCheckedBrowserCaches(host, tools, sweep);
    EmptyCaches(host, folders, sweep);
    // What stayed is still there, so the totals stay until the next scan.
    if (sweep.Left().empty())
      for (const OtherBrowser& browser : kOtherBrowsers) ca.*browser.result = {};
    host.SetStatus(0, "");
    host.SetStatus(1, "");
    host.ProcessMessages();
    return sweep.Left();
  };
  if (RunCacheDelete(host, tools.cache, texts, ca.totalSize, emptyOthers))
    host.ShowSummary(Traits(SectionCode::CA).summaryKind);
}

// Netscape 4.x and Opera caches wait for the section's own Delete.
void CacheDeleteUnasked(SectionHost& host, InternetSectionTools& tools) {
  const std::string noun = Text(Str::NounCache);
  const OtherBrowser& netscape6 = kOtherBrowsers[0];
  CacheResults& ca = host.Results().ca;
  DeleteCacheEntriesUnasked(
      host, tools.cache, {noun, Text(Str::NounFiles), InBrowser(Str::BrowserInternetExplorer), ""}, ca.totalSize,
      [&] {
        Sweep sweep(tools.files.Sweeping(), host.Settings(),
                    [&host](const std::string& line) { host.WriteLog(line); });
        const std::vector<CacheFolder> folders =
            CacheFoldersOf(host, tools, {&netscape6, 1}, WalkOfItsOwn(host, tools));
        EmptyCheckedBrowserCaches(host, tools, sweep);
        EmptyCaches(host, folders, sweep);
        if (BrowserSwitchOn(tools.registry, netscape6.switchName) && sweep.Left().empty())
          ca.*netscape6.result = {"0", "0"};
        return sweep.Left();
      });
  host.ShowSummary(Traits(SectionCode::CA).summaryKind);
}

SectionOperations CacheOperations(InternetSectionTools& tools) {
  SectionOperations operations;
  operations.actions[2] = [&tools](SectionHost& host) { CacheDelete(host, tools); };
  operations.actions[3] = [&tools](SectionHost& host) { CacheScan(host, tools); };
  operations.driveScan = [&tools](SectionHost& host) { return CacheDriveScanOf(host, tools); };
  operations.fullScanClean = [&tools](SectionHost& host) { CacheDeleteUnasked(host, tools); };
  return operations;
}

}  // namespace nx
