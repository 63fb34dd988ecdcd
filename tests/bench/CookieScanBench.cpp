// How fast the Cookies section reads today's browsers: 20 Chromium profiles
// holding 50,000 cookies in all on drive W:, made once from the real
// browser's cookie database and reused. Prints the scan's best of three and
// the databases' paths for the plain sqlite3 run that bench.sh measures.
//   nx_bench_cookies [cookies, default 50000]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cleaners/internet/CookieSection.h"
#include "resources/EnglishTexts.h"
#include "services/SqliteDatabase.h"
#include "tests/support/ScriptedHost.h"
#include "tests/wine/WineFileTools.h"
#include "win32/Win32Registry.h"

namespace {

// Cookie number c goes to profile c % kProfiles and to host "site" + c % kSites + ".test". With
// 50,000 cookies, each of the 20 profiles gets 2,500 rows and each of the 400 hosts gets 125.
constexpr int kProfiles = 20, kSites = 400;
const std::string kBase = "W:\\cookiebench\\";

// A URL cache that has no entries and deletes nothing, so the scan finds only the databases'
// cookies.
class NoUrlCache : public nx::UrlCache {
public:
  void Enumerate(std::string_view, const std::function<void(const nx::UrlCacheEntry&)>&) override {}
  bool Delete(std::string_view) override { return false; }
};

// Profile 0 is the folder "Default"; any other i becomes "Profile i", e.g. 3 gives "Profile 3".
std::string Profile(int i) {
  return i == 0 ? "Default" : "Profile " + std::to_string(i);
}

std::string UserData() {
  return kBase + "Local\\Google\\Chrome\\User Data\\";
}

// Returns at once if the marker ready-<cookies> exists. The marker is made last, so a build that
// stops part way leaves no marker and the next run rebuilds. Each cookie count has its own marker.
bool Build(int cookies) {
  const std::string ready = kBase + "ready-" + std::to_string(cookies);
  if (GetFileAttributesA(ready.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  // CreateDirectoryA makes only one level, so parents are listed before children; errors for
  // folders that already exist are ignored.
  for (const std::string& folder : {kBase, kBase + "Local", kBase + "Roaming", kBase + "Local\\Google",
                                    kBase + "Local\\Google\\Chrome", UserData()})
    CreateDirectoryA(folder.c_str(), nullptr);
  // Local State is JSON built by hand, with every profile's name under profile.info_cache mapped
  // to an empty object.
  std::string state = R"({"profile":{"info_cache":{)";
  for (int p = 0; p < kProfiles; ++p) {
    // Every name but the first is preceded by a comma.
    state += (p ? ",\"" : "\"") + Profile(p) + "\":{}";
    const std::string folder = UserData() + Profile(p);
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA((folder + "\\Network").c_str(), nullptr);
    const std::string database = folder + "\\Network\\Cookies";
    // Each rebuild starts from a fresh copy of the fixture database, so rows from an earlier build
    // with another count are gone.
    DeleteFileA(database.c_str());
    if (!CopyFileA((nx::ProgramFolder() + "..\\tests\\fixtures\\browsers\\chromium\\Default\\Cookies").c_str(),
                   database.c_str(), FALSE))
      return false;
    nx::SqliteDatabase db(database, nx::SqliteDatabase::Access::ReadWrite);
    nx::SqliteTransaction transaction(db);
    // Each step copies one existing row. It adds ?1 to creation_utc, appends ?1 to the name and
    // puts ?2 in the second column, so every inserted row differs by number and host.
    std::optional<nx::SqliteStatement> insert = db.Prepare(
        "INSERT INTO cookies SELECT creation_utc + ?1, ?2, top_frame_site_key, name || ?1, value, encrypted_value, "
        "path, expires_utc, is_secure, is_httponly, last_access_utc, has_expires, is_persistent, priority, samesite, "
        "source_scheme, source_port, last_update_utc, source_type, has_cross_site_ancestor FROM cookies LIMIT 1");
    if (!insert) return false;
    // This profile takes cookies p, p + 20, p + 40 and so on; a count of 0 leaves only the
    // fixture's own rows.
    for (int c = p; c < cookies; c += kProfiles) {
      insert->Bind(1, std::int64_t{c});
      insert->Bind(2, "site" + std::to_string(c % kSites) + ".test");
      insert->Step();
      // Reset lets the same statement run again with the next bindings.
      insert->Reset();
    }
    // One transaction per profile makes its thousands of inserts one commit.
    if (!transaction.Commit()) return false;
  }
  state += "}}}";
  HANDLE file = CreateFileA((UserData() + "Local State").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, state.data(), static_cast<DWORD>(state.size()), &written, nullptr);
  CloseHandle(file);
  CloseHandle(CreateFileA(ready.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int cookies = argc > 1 ? std::atoi(argv[1]) : 50000;
  nx::SetTextSource(&nx::EnglishTexts());
  if (!Build(cookies)) {
    std::printf("could not build the profiles\n");
    return 1;
  }
  nx::test::WineFileTools wine{nx::LocaleFormats{}};
  NoUrlCache cache;
  nx::Win32Registry registry;
  nx::InternetSectionTools tools{wine.tools, cache, registry};
  tools.folders = {kBase + "Local", kBase + "Roaming"};
  nx::test::ScriptedHost host;
  host.current = nx::SectionCode::CO;
  double best = 1e9;
  size_t rows = 0;
  for (int round = 0; round < 3; ++round) {
    // Cleared each round, so rows counts the last scan's results instead of all three added up.
    host.results.co = {};
    std::vector<std::string> unread;
    const auto start = std::chrono::steady_clock::now();
    nx::ScanCookies(host, tools, unread);
    // The best of the three rounds is kept.
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    rows = host.results.co.captions.size();
  }
  std::printf("cookie scan: %d profiles, %d cookies, %zu rows, best of 3: %.3f s\n", kProfiles, cookies, rows, best);
  std::printf("cookie-scan-seconds %.6f\n", best);
  for (int p = 0; p < kProfiles; ++p)
    std::printf("cookie-database %sNetwork\\Cookies\n", (UserData() + Profile(p) + "\\").c_str());
  return 0;
}
