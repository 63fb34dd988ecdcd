#pragma once
// Profiles of today's browsers made from the real browsers' files
// (tests/fixtures/browsers) in a fixture folder laid out as a user's local and
// roaming application data: Google Chrome (today's layout, its cookies in
// Network), Microsoft Edge (no Local State, the older layout) and Firefox
// (its databases in WAL mode, as it keeps them).
#include <windows.h>

#include <string>

#include "cleaners/internet/BrowserProfiles.h"
#include "cleaners/internet/ProfileLists.h"
#include "services/SqliteDatabase.h"
#include "tests/wine/WineSupport.h"
#include "win32/LanguageModule.h"

namespace nx::test {

class BrowserBed {
public:
  BrowserBed() {
    Copy("chromium\\Local State", chrome + "Local State");
    for (const std::string& profile : {chrome + "Default\\", edge}) {
      Copy("chromium\\Default\\History", profile + "History");
      Copy("chromium\\Default\\Bookmarks", profile + "Bookmarks");
      for (const char* file : {"index", "0085c88055f9b38f_0", "2f9a96cabb5ebf69_0"})
        Copy(std::string("chromium\\Default\\Cache\\Cache_Data\\") + file, profile + "Cache\\Cache_Data\\" + file);
    }
    Copy("chromium\\Default\\Cookies", chrome + "Default\\Network\\Cookies");
    Copy("chromium\\Default\\Cookies", edge + "Cookies");
    Copy("firefox\\profiles.ini", roaming + "Mozilla\\Firefox\\profiles.ini");
    const std::string relative = FirefoxProfiles(ReadFixture("firefox\\profiles.ini")).at(0).path;
    firefox = roaming + "Mozilla\\Firefox\\" + relative + "\\";
    firefoxCache = root + "Local\\Mozilla\\Firefox\\" + relative + "\\cache2\\";
    Copy("firefox\\profile\\cookies.sqlite", firefox + "cookies.sqlite");
    Copy("firefox\\profile\\places.sqlite", firefox + "places.sqlite");
    // Firefox keeps its databases in write-ahead-log mode; the fixtures are
    // compact single files.
    for (const char* name : {"cookies.sqlite", "places.sqlite"}) {
      SqliteDatabase db(firefox + name, SqliteDatabase::Access::ReadWrite);
      Require(db.Execute("PRAGMA journal_mode=WAL"), std::string("put ") + name + " in WAL mode");
    }
    Copy("firefox\\cache2\\entries\\38F278B659888E8F092554AFD97EC01FA8135FE4",
         firefoxCache + "entries\\38F278B659888E8F092554AFD97EC01FA8135FE4");
  }

  static std::string Fixtures() { return ProgramFolder() + "fixtures\\browsers\\"; }

  // A value from a database of the bed, by one query.
  static std::string Query(const std::string& database, const std::string& sql) {
    SqliteDatabase db(database, SqliteDatabase::Access::ReadOnly);
    std::optional<SqliteStatement> query = db.Prepare(sql);
    Require(query && query->Step(), "query " + database);
    return query->Text(0);
  }

  std::string root = FreshFixture('T');
  UserFolders folders{root + "Local", root + "Roaming"};
  std::string roaming = root + "Roaming\\";
  std::string chrome = root + "Local\\Google\\Chrome\\User Data\\";
  std::string edge = root + "Local\\Microsoft\\Edge\\User Data\\Default\\";
  std::string firefox, firefoxCache;  // the profile's folder and its cache, ending in "\"

private:
  static std::string ReadFixture(const std::string& name) {
    HANDLE file =
        CreateFileW(Long(Fixtures() + name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    Require(file != INVALID_HANDLE_VALUE, "open the fixture " + name);
    std::string bytes(65536, '\0');
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
  }
  void Copy(const std::string& fixture, const std::string& to) {
    for (size_t slash = to.find('\\', root.size()); slash != std::string::npos; slash = to.find('\\', slash + 1))
      CreateDirectoryW(Long(to.substr(0, slash)).c_str(), nullptr);
    Require(CopyFileW(Long(Fixtures() + fixture).c_str(), Long(to).c_str(), TRUE), "copy the fixture " + fixture);
  }
};

}  // namespace nx::test
