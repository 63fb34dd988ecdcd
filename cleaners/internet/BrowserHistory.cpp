/*
 * Empties a profile's history database through ChangeBrowserData. It picks a table list for
 * Chromium or a statement list for Firefox and always asks for a vacuum. Each clearer first
 * requires its core tables, so a file that is not a history database fails the whole change.
 * Optional tables missing in the installed version are skipped.
 */
#include "cleaners/internet/BrowserHistory.h"

#include <array>

namespace nx {
namespace {

// Chromium keeps its bookmarks in a file of their own, so every table of
// pages, visits, searches and what it learnt from them is emptied.
constexpr std::array<std::string_view, 13> kChromiumTables{"visits",
                                                           "visit_source",
                                                           "keyword_search_terms",
                                                           "segment_usage",
                                                           "segments",
                                                           "visited_links",
                                                           "content_annotations",
                                                           "context_annotations",
                                                           "clusters_and_visits",
                                                           "cluster_keywords",
                                                           "cluster_visit_duplicates",
                                                           "clusters",
                                                           "urls"};

// Firefox's pages are also its bookmarks' addresses: a page a bookmark or a
// keyword still refers to stays, without its visits.
constexpr std::array<std::string_view, 7> kFirefoxStatements{
    "DELETE FROM moz_historyvisits",
    "DELETE FROM moz_inputhistory",
    "DELETE FROM moz_places_metadata_search_queries",
    "DELETE FROM moz_places_metadata",
    "DELETE FROM moz_places WHERE foreign_count = 0 AND id NOT IN (SELECT fk FROM moz_bookmarks WHERE fk IS NOT NULL)",
    "UPDATE moz_places SET visit_count = 0, last_visit_date = NULL, frecency = 0",
    "DELETE FROM moz_origins WHERE id NOT IN (SELECT origin_id FROM moz_places WHERE origin_id IS NOT NULL)"};

// The table a statement changes.
std::string_view TableOf(std::string_view statement) {
  // The table is the next word, ending at a space: "DELETE FROM moz_origins WHERE ..." gives
  // "moz_origins". Any other statement gives empty.
  for (std::string_view word : {"DELETE FROM ", "UPDATE "})
    if (statement.starts_with(word)) {
      statement.remove_prefix(word.size());
      return statement.substr(0, statement.find(' '));
    }
  return {};
}

bool ClearChromium(SqliteDatabase& db) {
  // Without both core tables the change returns false and nothing is committed.
  if (!db.HasTable("urls") || !db.HasTable("visits")) return false;
  // Tables are emptied in array order, urls last; a table this version lacks is skipped.
  for (std::string_view table : kChromiumTables)
    if (db.HasTable(table) && !db.Execute("DELETE FROM " + std::string(table))) return false;
  // The result rests on the database's state after the last delete.
  return db.Ok();
}

bool ClearFirefox(SqliteDatabase& db) {
  // moz_bookmarks is required because the moz_places deletion reads it.
  if (!db.HasTable("moz_places") || !db.HasTable("moz_historyvisits") || !db.HasTable("moz_bookmarks")) return false;
  // Order matters: visits and metadata go first. Then places with no foreign count and no bookmark
  // go, then the counters of kept places reset, and then origins no place still uses are removed.
  for (std::string_view statement : kFirefoxStatements)
    if (db.HasTable(TableOf(statement)) && !db.Execute(statement)) return false;
  return db.Ok();
}

}  // namespace

std::optional<std::string> HistoryDatabase(FileSystem& files, const BrowserProfile& profile) {
  // Firefox's history is "places.sqlite"; every other family uses "History".
  return ProfileDatabase(files, profile,
                         {profile.browser->family == BrowserFamily::Firefox ? "places.sqlite" : "History"});
}

BrowserDataResult ClearBrowserHistory(FileSystem& files, BrowserChange change, BrowserFamily family) {
  // Plain functions fill the std::function, so nothing is captured.
  change.change = family == BrowserFamily::Firefox ? ClearFirefox : ClearChromium;
  // A vacuum is set whatever the caller passed.
  change.vacuum = true;
  return ChangeBrowserData(files, change);
}

}  // namespace nx
