/*
 * Fills the cookie section from Internet Explorer's cache entries under the "Cookie:" prefix and
 * then from other browsers' cookie databases, leaving out whatever the exclusion list matches. A
 * scan clears the results, rebuilds the section's parallel lists and stores the byte total as text
 * that a later delete passes to the cache deletion. Deleting removes the checked cache entries
 * first and the checked browser cookies after them. Adding to the exclusion list saves the whole
 * list and drops the row, leaving the cookie itself in place.
 */
#include "cleaners/internet/CookieSection.h"

#include <algorithm>

#include "cleaners/internet/BrowserCookieRows.h"
#include "cleaners/internet/BrowserCookies.h"
#include "core/FormatSize.h"
#include "core/TextUtil.h"
#include "core/Texts.h"
#include "sections/Sections.h"
#include "services/RegistryFunctions.h"
#include "services/SettingsStore.h"

namespace nx {
namespace {

std::string FileNamePart(std::string_view path) {
  const size_t slash = path.rfind('\\');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Today's browsers' checked cookies go after Internet Explorer's.
AfterCacheEntries BrowserCookiesAfter(SectionHost& host, InternetSectionTools& tools) {
  // The callback may run later than this call, so host and tools, captured by reference, must
  // still be alive then; its masks are built when it runs, from the settings as they are at that
  // moment.
  return [&host, &tools] {
    std::vector<std::string> left;
    DeleteCheckedBrowserCookies(host, tools, ExclusionMasks(host.Settings().ExcludeCookies), left);
    return left;
  };
}

}  // namespace

// Items are split at ";" and each is upper-cased with every bracket turned into "?":
// "site.com;x[1].txt" gives the masks "SITE.COM" and "X?1?.TXT".
TMaskList ExclusionMasks(std::string_view list) {
  TMaskList masks;
  while (!list.empty()) {
    const size_t end = list.find(';');
    std::string item(list.substr(0, end));
    // With no ";" left the whole rest is dropped, which ends the loop after the last item.
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    try {
      masks.Add(ReplaceChar(ReplaceChar(UpperAscii(item), '[', "?"), ']', "?"));
    } catch (const MaskError&) {
      // Too many "*" for a mask: the item hides nothing rather than ending the scan.
    }
  }
  return masks;
}

std::uint64_t ScanCookies(SectionHost& host, InternetSectionTools& tools, std::vector<std::string>& unread) {
  const TMaskList excluded = ExclusionMasks(host.Settings().ExcludeCookies);
  CookieResults& co = host.Results().co;
  std::uint64_t total = 0;
  tools.cache.Enumerate("Cookie:", [&](const UrlCacheEntry& entry) {
    // Lists kept from before name cookie files; today's items name sites.
    const std::string site = SiteOfCookieUrl(entry.url);
    // An entry is hidden when its file name matches; an entry with no site is tested only by its
    // file name.
    if (!excluded.Matches(FileNamePart(entry.localFile)) && (site.empty() || !excluded.Matches(site))) {
      AppendCacheRow(co, entry, tools);
      // Expiry, site and count each grow by one per appended row, so every list keeps one item per
      // row at the same index.
      co.expires.push_back(CacheDateText(entry.expires, tools.files.formats));
      co.sites.push_back(site);
      co.counts.emplace_back("1");
      total += entry.size;
    }
    host.ProcessMessages();
  });
  // Browser rows go after Internet Explorer's, and their bytes join the cache's total.
  return total + AppendBrowserCookieRows(tools, excluded, co, unread);
}

void CookieScan(SectionHost& host, InternetSectionTools& tools) {
  const AppSettings& settings = host.Settings();
  const std::string noun = Text(Str::NounCookies);
  host.SetStopFlag(false);
  if (settings.LoggScans) host.WriteLog(FormatText(Text(Str::ScanStarted), {noun}));
  CookieResults& co = host.Results().co;
  co = {};
  host.SetStatus(0, FormatText(Text(Str::SearchingFor), {noun}));
  std::vector<std::string> unread;
  const std::uint64_t total = ScanCookies(host, tools, unread);
  // Kept as decimal text in the results, where the deletion reads it.
  co.totalSize = std::to_string(total);
  host.ShowSection(SectionCode::CO);
  if (!unread.empty()) {
    std::string notice = Text(Str::BrowserDataNotRead);
    for (const std::string& line : unread) notice += "\r\n" + line;
    host.ShowNotice(notice);
  }
  if (settings.LoggScans) {
    host.WriteLog(FormatText(Text(Str::ScanFinished), {noun}));
    host.WriteLog(std::to_string(co.captions.size()) + " " + noun + " " + Text(Str::WereFound) + "(" +
                  FormatSize(static_cast<std::int64_t>(total)) + ")");
  }
  host.SetStopFlag(false);
}

void CookieDelete(SectionHost& host, InternetSectionTools& tools) {
  // A copy of the rows; with none checked only a notice is shown and nothing is deleted.
  const ResultRows rows = host.Rows();
  if (std::none_of(rows.begin(), rows.end(), [](const ResultRow& row) { return row.checked; }))
    return host.ShowNotice(Text(Str::NothingSelected));
  const std::string noun = Text(Str::NounCookies);
  if (RunCacheDelete(host, tools.cache, {noun, noun, "", ""}, host.Results().co.totalSize,
                     BrowserCookiesAfter(host, tools)))
    host.ShowSummary(Traits(SectionCode::CO).summaryKind);
}

// Unattended, a list that could not be read would let excluded cookies go.
void CookieDeleteUnasked(SectionHost& host, InternetSectionTools& tools) {
  // With the list unknown nothing at all is deleted; the refusal is logged only when deletion
  // logging is on.
  if (!host.Settings().ExcludeCookiesKnown) {
    if (host.Settings().LoggDeleted) host.WriteLog(Text(Str::CookiesKeptListUnknown));
    return;
  }
  const std::string noun = Text(Str::NounCookies);
  DeleteCacheEntriesUnasked(host, tools.cache, {noun, noun, "", ""}, host.Results().co.totalSize,
                            BrowserCookiesAfter(host, tools));
  host.ShowSummary(Traits(SectionCode::CO).summaryKind);
}

void AddToExclusionList(SectionHost& host, InternetSectionTools& tools) {
  if (host.CurrentSection() != SectionCode::CO) return;
  const ResultRows rows = host.Rows();
  const std::optional<size_t> selected = host.SelectedIn(rows);
  if (!selected) return host.ShowNotice(Text(Str::NothingSelected));
  const std::string& site = ColumnText(rows[*selected], 5);
  const std::string name = site.empty() ? FileNamePart(rows[*selected].caption) : site;
  // A result of 2 leaves the list and the rows as they were.
  if (host.ShowMsg(Text(Str::ContinueCaption), FormatText(Text(Str::AddToExclusionQuestion), {name}),
                   Text(Str::DialogYes), Text(Str::DialogNo), true, true) == 2)
    return;
  std::string& list = host.Settings().ExcludeCookies;
  list += name + ";";
  // A failed write keeps the item for this session.
  WriteTextValue(tools.registry, RootKey::CurrentUser, kSettingsKey, "ExcludeCookies", list, true, true);
  RemoveRows(SectionCode::CO, {*selected}, host.Results());
  host.ShowSection(SectionCode::CO);
}

SectionOperations CookieOperations(InternetSectionTools& tools) {
  SectionOperations operations;
  operations.actions[2] = [&tools](SectionHost& host) { CookieDelete(host, tools); };
  operations.actions[3] = [&tools](SectionHost& host) { CookieScan(host, tools); };
  operations.exclude = [&tools](SectionHost& host) { AddToExclusionList(host, tools); };
  operations.fullScanClean = [&tools](SectionHost& host) { CookieDeleteUnasked(host, tools); };
  return operations;
}

}  // namespace nx
