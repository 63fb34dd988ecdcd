#include "cleaners/internet/CacheSection.h"

#include <stdexcept>

#include "app/logic/Sections.h"
#include "cleaners/FileDeletion.h"
#include "cleaners/internet/OperaSettings.h"
#include "core/FormatSize.h"
#include "core/TextUtil.h"
#include "core/Texts.h"
#include "services/SettingsStore.h"

namespace nx {
namespace {

// More than any settings file holds; a larger one is read that far.
constexpr size_t kSettingsFileLimit = 16u << 20;

struct OtherBrowser {
  std::string_view switchName;
  Str name;
  OtherBrowserCache CacheResults::*result;
  std::vector<std::string> (*folders)(SectionHost&, InternetSectionTools&);
};

constexpr OtherBrowser kOtherBrowsers[] = {
    {"NS6xCache", Str::BrowserNetscape6, &CacheResults::netscape6, Netscape6CacheFolders},
    {"NS4xCache", Str::BrowserNetscape4, &CacheResults::netscape4, Netscape4CacheFolders},
    {"OP6xCache", Str::BrowserOpera6, &CacheResults::opera6, Opera6CacheFolders},
};

std::string InBrowser(Str name) {
  return "(" + Text(name) + ")";
}

std::string FolderPart(const std::string& path) {
  return path.substr(0, path.rfind('\\') + 1);
}

// The files named pattern on every drive of the scan drive list.
std::vector<std::string> OnScanDrives(SectionHost& host, InternetSectionTools& tools, std::string_view pattern) {
  std::vector<std::string> found;
  for (const std::string& letter : host.Settings().ScanDriveLetters)
    if (!letter.empty()) CollectFiles(tools.files.finder, letter + ":\\", pattern, found, HostWalkControl(host));
  return found;
}

}  // namespace

bool BrowserSwitchOn(Registry& registry, std::string_view name) {
  auto key = registry.OpenKey(RootKey::CurrentUser, kSettingsKey, false);
  return key && key->ValueExists(name) && key->ReadInteger(name) == 1;
}

std::vector<std::string> Netscape6CacheFolders(SectionHost& host, InternetSectionTools& tools) {
  std::vector<std::string> maps;
  CollectFiles(tools.files.finder, tools.netscape6Drive, "_CACHE_MAP_", maps, HostWalkControl(host));
  for (std::string& map : maps) map = FolderPart(map);
  return maps;
}

std::vector<std::string> Netscape4CacheFolders(SectionHost& host, InternetSectionTools& tools) {
  std::vector<std::string> folders;
  for (const std::string& file : OnScanDrives(host, tools, "fat.db"))
    if (ContainsIgnoreCaseAscii(file, "CACHE")) folders.push_back(FolderPart(file));
  return folders;
}

std::vector<std::string> Opera6CacheFolders(SectionHost& host, InternetSectionTools& tools) {
  std::vector<std::string> folders;
  for (const std::string& file : OnScanDrives(host, tools, "Opera6.ini")) {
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

std::uint64_t MeasureCacheFolders(SectionHost& host, InternetSectionTools& tools,
                                  const std::vector<std::string>& folders, std::uint64_t& count) {
  std::uint64_t total = 0;
  count = 0;
  const SearchActions actions{.onFile = [&](const FileRecord& file) {
    ++count;
    total += file.size;
  }};
  for (const std::string& folder : folders)
    SearchFolderTree(tools.files.finder, folder, skCacheFiles, actions, HostWalkControl(host));
  return total;
}

std::uint64_t ScanInternetExplorerCache(SectionHost& host, InternetSectionTools& tools) {
  CacheResults& ca = host.Results().ca;
  std::uint64_t total = 0;
  tools.cache.Enumerate("", [&](const UrlCacheEntry& entry) {
    AppendCacheRow(ca, entry, tools);
    total += entry.size;
    host.ProcessMessages();
  });
  return total;
}

void CacheScan(SectionHost& host, InternetSectionTools& tools) {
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
    std::uint64_t count = 0;
    const std::uint64_t size = MeasureCacheFolders(host, tools, browser.folders(host, tools), count);
    ca.*browser.result = {std::to_string(count), std::to_string(size)};
  }
  host.ShowSection(SectionCode::CA);
  if (settings.LoggScans) {
    host.WriteLog(FormatText(Text(Str::ScanFinished), {noun}));
    host.WriteLog(std::to_string(ca.captions.size()) + " " + Text(Str::NounFiles) + " " + Text(Str::WereFound) +
                  "(" + FormatSize(static_cast<std::int64_t>(total)) + ")");
  }
  host.SetStopFlag(false);
}

void CacheDelete(SectionHost& host, InternetSectionTools& tools) {
  const std::string noun = Text(Str::NounCache);
  const CacheDeleteTexts texts{noun, Text(Str::NounFiles), InBrowser(Str::BrowserInternetExplorer)};
  CacheResults& ca = host.Results().ca;
  auto emptyOthers = [&] {
    for (const OtherBrowser& browser : kOtherBrowsers) {
      host.SetStatus(0, FormatText(Text(Str::DeletingNounPleaseWait), {noun}) + InBrowser(browser.name));
      host.SetStatus(1, "");
      host.ProcessMessages();
      if (BrowserSwitchOn(tools.registry, browser.switchName))
        for (const std::string& folder : browser.folders(host, tools))
          EmptyFolderTree(tools.files, folder, host.Settings().Backup);
      ca.*browser.result = {};
    }
    host.SetStatus(0, "");
    host.SetStatus(1, "");
    host.ProcessMessages();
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
      host, tools.cache, {noun, Text(Str::NounFiles), InBrowser(Str::BrowserInternetExplorer)}, ca.totalSize, [&] {
        host.SetStatus(0, FormatText(Text(Str::DeletingNounPleaseWait), {noun}) + InBrowser(netscape6.name));
        host.ProcessMessages();
        if (!BrowserSwitchOn(tools.registry, netscape6.switchName)) return;
        for (const std::string& folder : netscape6.folders(host, tools))
          EmptyFolderTree(tools.files, folder, host.Settings().Backup);
        ca.*netscape6.result = {"0", "0"};
      });
  host.ShowSummary(Traits(SectionCode::CA).summaryKind);
}

SectionOperations CacheOperations(InternetSectionTools& tools) {
  SectionOperations operations;
  operations.actions[2] = [&tools](SectionHost& host) { CacheDelete(host, tools); };
  operations.actions[3] = [&tools](SectionHost& host) { CacheScan(host, tools); };
  operations.fullScanClean = [&tools](SectionHost& host) { CacheDeleteUnasked(host, tools); };
  return operations;
}

}  // namespace nx
