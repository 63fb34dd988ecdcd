/*
 * Lists the internet shortcut files below the Favorites folder as rows, tests whether their URLs
 * still answer, opens one in the browser and deletes the checked files. Each row's icon value
 * doubles as its test state and is handed back to the host after every test. Deletion rebuilds
 * each file's path from the row's folder column and caption, so both must stay as the scan left
 * them. The full scan's clean tests rows rather than deleting any.
 */
#include "cleaners/internet/FavoriteSection.h"

#include <algorithm>

#include "cleaners/FileDeletion.h"
#include "core/TextUtil.h"
#include "core/Texts.h"
#include "sections/Sections.h"
#include "services/InternetShortcut.h"

namespace nx {
namespace {

constexpr int kTestedYes = 1, kTestedNo = 0, kUntested = 2;

std::string FavoritePath(const ResultRow& row) {
  // The folder column must end with its backslash: "C:\Fav\News\" and "Daily" give
  // "C:\Fav\News\Daily.url".
  return ColumnText(row, 2) + row.caption + ".url";
}

// The row's state from a test of its URL, in the row and the state list.
void Test(SectionHost& host, FavoriteTools& tools, ResultRows& rows, size_t i) {
  // The whole row list goes back to the host after each single test, so an interrupted run keeps
  // every state set so far.
  rows[i].icon = CheckDomain(tools.web, ColumnText(rows[i], 1)) ? kTestedYes : kTestedNo;
  host.ReplaceRows(SectionCode::FA, rows);
}

}  // namespace

bool CheckDomain(WebStatus& web, std::string_view url) {
  std::string address(url);
  if (!ContainsIgnoreCaseAscii(address, "http://")) address = "http://" + address;
  const std::string status = web.StatusCode(address);
  // Any other status text, an empty one included, counts as not answering.
  return status == "200" || status == "302";
}

void FavoriteScan(SectionHost& host, FavoriteTools& tools) {
  const AppSettings& settings = host.Settings();
  const std::string noun = Text(Str::NounFavorites);
  if (settings.LoggScans) host.WriteLog(FormatText(Text(Str::ScanStarted), {noun}));
  host.SetStopFlag(false);
  host.SetStatus(0, FormatText(Text(Str::SearchingFor), {noun}));
  FavoriteResults& fa = host.Results().fa;
  // Results are cleared first; with no Favorites folder the section is shown empty.
  fa = {};
  const std::string folder = tools.favoritesFolder();
  if (!folder.empty()) {
    // Every shortcut found adds one item to each of the five lists, unchecked and untested,
    // keeping them aligned by index.
    const SearchActions actions{.onFile = [&](const FileRecord& file) {
      InternetShortcutRow row = ReadInternetShortcut(tools.files.files, tools.files.codec, file.path);
      fa.captions.push_back(std::move(row.name));
      fa.urls.push_back(std::move(row.url));
      fa.localFolders.push_back(std::move(row.folder));
      fa.icons.push_back(std::to_string(kUntested));
      fa.checks.push_back("0");
    }};
    SearchFolderTree(tools.files.finder, folder + "\\", skInternetShortcuts, actions, HostWalkControl(host));
  }
  host.ShowSection(SectionCode::FA);
  host.SetStopFlag(false);
  if (settings.LoggScans) {
    host.WriteLog(FormatText(Text(Str::ScanFinished), {noun}));
    host.WriteLog(std::to_string(fa.captions.size()) + " " + noun + " " + Text(Str::WereFound));
  }
}

void FavoriteDelete(SectionHost& host, FavoriteTools& tools) {
  host.ResetReadOnlyAnswer();
  const ResultRows rows = host.Rows();
  if (std::none_of(rows.begin(), rows.end(), [](const ResultRow& row) { return row.checked; }))
    return host.ShowNotice(Text(Str::NothingSelected));
  // Favorites carry no byte total, so a fixed "0" is passed.
  std::string noTotal = "0";
  const std::string noun = Text(Str::NounFavorites);
  if (!RunDeleteAction(host, noun, noTotal, [&](std::uint64_t& deleted) {
        host.SetStatus(0, FormatText(Text(Str::DeletingNounPleaseWait), {noun}));
        return DeleteCheckedFiles(host, tools.files, deleted, FavoritePath);
      }))
    return;
  host.ShowSummary(Traits(SectionCode::FA).summaryKind);
}

void VisitWebsite(SectionHost& host, FavoriteTools& tools) {
  const ResultRows rows = host.Rows();
  if (std::optional<size_t> selected = host.SelectedIn(rows)) tools.openInBrowser(ColumnText(rows[*selected], 1));
}

void CheckSelectedDomain(SectionHost& host, FavoriteTools& tools) {
  ResultRows rows = host.Rows();
  const std::optional<size_t> selected = host.SelectedIn(rows);
  if (!selected) return;
  Test(host, tools, rows, *selected);
  host.ShowNotice(Text(rows[*selected].icon == kTestedYes ? Str::DomainExists : Str::DomainMissing));
}

void CheckAllDomains(SectionHost& host, FavoriteTools& tools) {
  ResultRows rows = host.Rows();
  if (rows.empty()) return;
  host.SetIdle(false);
  host.SetStatus(0, Text(Str::TestingFavorites));
  // Progress counts from 0: five rows show "0 of 4" up to "4 of 4".
  const std::string last = std::to_string(rows.size() - 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    host.SetStatus(1, rows[i].caption + " (" + std::to_string(i) + " " + Text(Str::ProgressOf) + " " + last + ")");
    host.ProcessMessages();
    // The flag is read after messages are handled, so a stop ends the run before the next test;
    // rows already tested keep their state.
    if (host.StopFlag()) break;
    // Tested rows are skipped, so running this again only tests what is left.
    if (rows[i].icon == kUntested) Test(host, tools, rows, i);
  }
  host.SetIdle(true);
  host.SetStopFlag(false);
}

SectionOperations FavoriteOperations(FavoriteTools& tools) {
  SectionOperations operations;
  operations.actions[2] = [&tools](SectionHost& host) { FavoriteDelete(host, tools); };
  operations.actions[3] = [&tools](SectionHost& host) { FavoriteScan(host, tools); };
  operations.visit = [&tools](SectionHost& host) { VisitWebsite(host, tools); };
  operations.checkOne = [&tools](SectionHost& host) { CheckSelectedDomain(host, tools); };
  operations.checkAll = [&tools](SectionHost& host) { CheckAllDomains(host, tools); };
  // The full scan's clean is the test of all rows, not a delete.
  operations.fullScanClean = operations.checkAll;
  return operations;
}

}  // namespace nx
