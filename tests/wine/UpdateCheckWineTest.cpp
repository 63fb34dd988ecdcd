// The update check against a web server of the test's own on 127.0.0.1,
// reached through the "UpdateBaseUrl" setting.
#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "app/logic/StartupRules.h"
#include "core/Sha256.h"
#include "core/Texts.h"
#include "services/SettingsStore.h"
#include "settings/logic/UpdateCheck.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/LocalHttpServer.h"
#include "tests/wine/WineSupport.h"
#include "win32/ShellOpen.h"
#include "win32/Win32FileRemoval.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32Registry.h"
#include "win32/Win32WebDownload.h"

namespace nx::test {
namespace {

// Test double for the update check's user interface: it records every call, answers message boxes
// from a queue and, through ShellOpen, really starts the installer it is handed, so a run of the
// marker program can be seen afterwards.
class RecordingUpdateHost : public UpdateCheckHost {
public:
  std::deque<int> answers;  // 1 (the left button) once they run out
  // Each message is kept as "caption: text", the form Question(), Failure() and NotVerified()
  // rebuild, so whole sequences can be compared.
  std::vector<std::string> messages, connectTexts;
  std::vector<int> positions;
  // The last value given to ShowProgress; the download test expects it to equal the installer's
  // size.
  int maximum = 0;
  std::vector<std::string> started;
  // checking follows SetChecking, so tests that expect it false after Run show that the check
  // switched it off again on the way out.
  bool ended = false, checking = false;

  // Button texts and the two flags are ignored; only the queued answer steers the check, e.g. 2 in
  // NoEndsTheCheckBeforeAnyConnection stops it before any connection.
  int ShowMsg(const std::string& caption, const std::string& text, const std::string&, const std::string&, bool,
              bool) override {
    messages.push_back(caption + ": " + text);
    if (answers.empty()) return 1;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void SetChecking(bool value) override { checking = value; }
  void SetConnectText(const std::string& text) override { connectTexts.push_back(text); }
  void ShowProgress(int value) override { maximum = value; }
  void SetProgress(int position) override { positions.push_back(position); }
  void ProcessMessages() override {}
  // The path is recorded before opening, so it is listed even when ShellOpen fails; the result of
  // ShellOpen is passed on.
  bool StartInstaller(const std::string& path) override {
    started.push_back(path);
    return ShellOpen(path);
  }
  void EndProgram() override { ended = true; }
};

// The real downloads, with every address asked kept.
class RecordingWebDownload : public WebDownload {
public:
  // The redirect test expects the moved address as the last entry, so a followed redirect has to
  // reach Download as a call of its own.
  std::vector<std::string> urls;
  // Counts AttemptConnect calls; the insecure-address test expects 0, proving those addresses are
  // refused before any connection attempt.
  int attempts = 0;

  bool AttemptConnect() override {
    ++attempts;
    return real_.AttemptConnect();
  }
  DownloadResult Download(std::string_view agent, std::string_view url, std::string_view target, std::uint64_t limit,
                          const std::function<void(std::uint64_t)>& onBlock) override {
    urls.emplace_back(url);
    return real_.Download(agent, url, target, limit, onBlock);
  }

private:
  Win32WebDownload real_;
};

// Lowercase hex of the SHA-256 digest, high nibble first: a byte 0xAB becomes "ab", so the 32-byte
// digest gives 64 characters, the form published in nxsha256.txt.
std::string HexDigest(std::string_view bytes) {
  Sha256 sha;
  sha.Add(bytes);
  std::string hex;
  for (std::uint8_t b : sha.Finish()) {
    hex += "0123456789abcdef"[b >> 4];
    hex += "0123456789abcdef"[b & 15];
  }
  return hex;
}

// What a folder holds, "." and ".." aside.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  // "*" is appended directly, so the folder must end in a backslash, as temp does.
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  // A missing folder gives the same empty list as an empty one.
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

// These rebuild what ShowMsg records, "caption: text", from the same texts the check uses, so
// expectations do not depend on the language.
std::string Question() {
  return Text(Str::UpdateCheckCaption) + ": " + Text(Str::UpdateConnectQuestion);
}
std::string Failure() {
  return Text(Str::MessageCaption) + ": " + Text(Str::UpdateCheckFailed);
}
std::string NotVerified() {
  return Text(Str::MessageCaption) + ": " + Text(Str::UpdateNotVerified);
}
std::string Days(int days) {
  return FormatText(Text(Str::UpdateDaysSinceCheck), {std::to_string(days)});
}

// Before each test, UpdateBaseUrl points at the root of this test's local server, the last check
// is stamped 3.5 days before the fixed clock, and the temp folder is created.
class UpdateCheckWineTest : public testing::Test {
protected:
  UpdateCheckWineTest() {
    key = registry.OpenKey(RootKey::CurrentUser, kSettingsKey, true);
    Require(key && key->WriteString("UpdateBaseUrl", "http://" + server.Address("/")), "point the check here");
    // 3.5 days back shows as Days(3), since the count keeps whole days only.
    Require(WriteDateTime(*key, "LastUpdateCheck", clock.now - 3.5), "stamp an earlier check");
    MakeFolder(temp);
  }

  // A fresh UpdateCheck is built on each call and reads UpdateBaseUrl at that moment, so tests
  // that rewrite the setting take effect on the next Run.
  UpdateCheck Check() {
    return UpdateCheck(registry, files, removal, web, clock,
                       {UpdateBaseUrl(registry), world->folder(), "Neatrix.exe", temp});
  }
  void Run() { Check().Run(host); }
  // A newer version on the server, its size and digest published beside it.
  void Publish(const std::string& installer) {
    // 2520 is above the running version (2512 counts as the same in the first test) and is shown
    // as v2.5.2.0.
    server.Put("/files/nxverinfo.txt", "2520");
    // The trailing CRLF and the file name after the digest show that both files are read past such
    // extras.
    server.Put("/files/nxsize.txt", std::to_string(installer.size()) + "\r\n");
    server.Put("/files/nxsha256.txt", HexDigest(installer) + "  neatrix2520installer.exe\n");
    server.Put("/files/neatrix2520installer.exe", installer);
  }
  std::string MarkerProgram() {
    // The installer tests wait for a ".ran" file beside the started file, which is how a run of
    // this program shows.
    std::optional<std::string> bytes = world->ReadFile(ProgramsFolder() + "..\\tests\\nx_marker_program.exe");
    Require(bytes && !bytes->empty(), "read the marker program");
    return *bytes;
  }

  // Members are initialized in declaration order, so world has to come before temp, whose
  // initializer uses it; server exists before the constructor body asks for its address.
  std::unique_ptr<TestWorld> world = MakeTestWorld();
  Win32Registry registry;
  Win32FileSystem files;
  Win32FileRemoval removal;
  RecordingWebDownload web;
  // A fixed clock lets stamps be compared exactly with clock.now and clock.now - 3.5.
  FixedClock clock{At(2026, 5, 10, 12)};
  std::unique_ptr<RegistryKey> key;
  LocalHttpServer server;
  std::string temp = world->folder() + "Temp\\";
  RecordingUpdateHost host;
};

// Only the first line of the version file counts; the same version stamps the check now, so the
// days text turns to Days(0), and the version file is not left in the download folder.
TEST_F(UpdateCheckWineTest, TheSameVersionSaysSoAndStampsTheCheck) {
  server.Put("/files/nxverinfo.txt", "2512\r\nsomething after\r\n");
  Run();
  EXPECT_EQ(host.messages,
            (std::vector<std::string>{Question(), Text(Str::MessageCaption) + ": " + Text(Str::UpdateLatest)}));
  EXPECT_EQ(ReadDateTime(*key, "LastUpdateCheck"), clock.now);
  EXPECT_EQ(host.connectTexts, (std::vector<std::string>{Text(Str::UpdateConnecting), Days(0)}));
  EXPECT_FALSE(host.checking);
  EXPECT_FALSE(Exists(world->folder() + "nxverinfo.txt"));
}

// An older server version shows nothing beyond the question and leaves the stamp and the days text
// unchanged.
TEST_F(UpdateCheckWineTest, AnOlderVersionSaysNothingAndKeepsTheStamp) {
  server.Put("/files/nxverinfo.txt", "2511");
  Run();
  EXPECT_EQ(host.messages, std::vector<std::string>{Question()});
  EXPECT_EQ(ReadDateTime(*key, "LastUpdateCheck"), clock.now - 3.5);
  EXPECT_EQ(host.connectTexts.back(), Days(3));
}

TEST_F(UpdateCheckWineTest, AMalformedOrMissingVersionFileOrNoServerIsAFailure) {
  // Five digits, a letter, an empty body and a 404 all end in Failure() with the stamp unchanged;
  // host = {} also empties the answer queue between rounds.
  for (auto [body, status] : {std::pair{"25120", 200}, {"25a2", 200}, {"", 200}, {"2520", 404}}) {
    host = {};
    server.Put("/files/nxverinfo.txt", body, status);
    Run();
    EXPECT_EQ(host.messages, (std::vector<std::string>{Question(), Failure()})) << body << " " << status;
    EXPECT_EQ(ReadDateTime(*key, "LastUpdateCheck"), clock.now - 3.5);
  }
  std::string nobody;
  {
    LocalHttpServer gone;
    nobody = "http://" + gone.Address("/");
  }
  key->WriteString("UpdateBaseUrl", nobody);
  host = {};
  Run();
  EXPECT_EQ(host.messages, (std::vector<std::string>{Question(), Failure()}));
  EXPECT_EQ(host.connectTexts.back(), Days(3));
}

TEST_F(UpdateCheckWineTest, NoEndsTheCheckBeforeAnyConnection) {
  host.answers = {2};
  Run();
  EXPECT_EQ(host.messages, std::vector<std::string>{Question()});
  EXPECT_TRUE(host.connectTexts.empty());
}

TEST_F(UpdateCheckWineTest, ANewerVersionDownloadsVerifiesAndStartsTheInstaller) {
  const std::string installer = MarkerProgram();
  // A stale file of the installer's name shows that the download replaces it instead of starting
  // it.
  MakeFile(temp + "neatrix2520installer.exe", "left by an earlier download");
  Publish(installer);
  Run();
  ASSERT_EQ(host.messages.size(), 3u);
  EXPECT_EQ(host.messages[1],
            Text(Str::UpdateAvailableCaption) + ": " +
                FormatText(Text(Str::UpdateAvailable), {"v2.5.1.2", "v2.5.2.0", Text(Str::MakerUrl)}));
  EXPECT_EQ(host.messages[2], ": " + Text(Str::UpdateStart));
  EXPECT_EQ(ReadDateTime(*key, "LastUpdateCheck"), clock.now);
  EXPECT_EQ(host.maximum, static_cast<int>(installer.size()));
  const std::string grouped = FormatText(Text(Str::UpdateBytes), {GroupedByThrees(installer.size())});
  EXPECT_NE(std::find(host.connectTexts.begin(), host.connectTexts.end(), grouped), host.connectTexts.end());
  // Progress goes in 8000-byte blocks rounded up: a 20000-byte installer gives (20000 + 7999) /
  // 8000 = 3 blocks, so 24000.
  EXPECT_EQ(host.positions.back(), static_cast<int>((installer.size() + 7999) / 8000 * 8000));
  EXPECT_EQ(host.started, std::vector<std::string>{temp + "neatrix2520installer.exe"});
  EXPECT_TRUE(host.ended);
  // Up to 100 waits of 50 ms, about 5 seconds, for the started program to leave its mark.
  for (int wait = 0; wait < 100 && !Exists(temp + "neatrix2520installer.exe.ran"); ++wait) Sleep(50);
  EXPECT_TRUE(Exists(temp + "neatrix2520installer.exe.ran"));
  EXPECT_FALSE(Exists(temp + "nxsize.txt"));
  EXPECT_FALSE(Exists(temp + "nxsha256.txt"));
  EXPECT_FALSE(Exists(temp + "neatrix2520installer.exe.dltemp"));
}

TEST_F(UpdateCheckWineTest, ARedirectWithinTheServerIsFollowed) {
  const std::string installer = MarkerProgram();
  Publish(installer);
  server.Redirect("/files/neatrix2520installer.exe", "/moved/neatrix2520installer.exe");
  server.Put("/moved/neatrix2520installer.exe", installer);
  Run();
  EXPECT_EQ(host.started, std::vector<std::string>{temp + "neatrix2520installer.exe"});
  EXPECT_EQ(web.urls.back(), "http://" + server.Address("/moved/neatrix2520installer.exe"));
}

// Each case must end in NotVerified() with nothing started and the temp folder empty, so the stale
// file and any partial download are removed; the other server holds a valid copy, and its empty
// request list shows no redirect was followed to it.
TEST_F(UpdateCheckWineTest, AnInstallerThatCannotBeVerifiedIsNeverStarted) {
  const std::string installer = MarkerProgram(), size = std::to_string(installer.size());
  const std::string digest = HexDigest(installer), half = installer.substr(0, installer.size() / 2);
  const std::string oversized = installer + std::string(1000000, 'x');
  const std::string path = "/files/neatrix2520installer.exe";
  LocalHttpServer elsewhere;
  elsewhere.Put(path, installer);
  elsewhere.Put("/files/nxsize.txt", size);
  elsewhere.Put("/files/nxsha256.txt", digest);
  // Going by the case names, announced 0 sends the body's own length and kNoLength sends none.
  constexpr size_t kNoLength = LocalHttpServer::kNoLength;
  struct Case {
    std::string what, sizeFile, digestFile, body;
    size_t announced;
    std::string redirect;  // of the installer's path
  };
  for (const Case& c : std::vector<Case>{
           {"no size file", "", digest, installer, 0, ""},
           {"a size of nothing", "0", digest, installer, 0, ""},
           {"a size over the limit", std::to_string(kMaxInstallerSize + 1), digest, installer, 0, ""},
           {"a size that is not the file's", std::to_string(installer.size() + 1), digest, installer, 0, ""},
           {"no digest file", size, "", installer, 0, ""},
           {"a digest one digit short", size, digest.substr(1), installer, 0, ""},
           {"a wrong digest", size, HexDigest(installer + "x"), installer, 0, ""},
           {"a body cut off without a length", size, digest, half, kNoLength, ""},
           {"a body cut off before its length", size, digest, half, installer.size(), ""},
           {"a body longer than its size, without a length", size, digest, oversized, kNoLength, ""},
           {"a body announced longer than its size", size, digest, oversized, 0, ""},
           {"a redirect to another port", size, digest, "", 0, "http://" + elsewhere.Address(path)},
           {"a redirect to another name of this machine", size, digest, "", 0,
            "http://localhost:" + server.Address(path).substr(std::string("127.0.0.1:").size())}}) {
    host = {};
    web.urls.clear();
    MakeFile(temp + "neatrix2520installer.exe", "left by an earlier download");
    server.Put("/files/nxverinfo.txt", "2520");
    // An empty size or digest file stands for a 404.
    server.Put("/files/nxsize.txt", c.sizeFile, c.sizeFile.empty() ? 404 : 200);
    server.Put("/files/nxsha256.txt", c.digestFile, c.digestFile.empty() ? 404 : 200);
    if (c.redirect.empty())
      server.Put(path, c.body, 200, c.announced);
    else
      server.Redirect(path, c.redirect);
    Run();
    EXPECT_EQ(host.messages.back(), NotVerified()) << c.what;
    EXPECT_TRUE(host.started.empty()) << c.what;
    EXPECT_FALSE(host.ended) << c.what;
    EXPECT_EQ(NamesIn(temp), std::vector<std::string>{}) << c.what;
    // No download ran on past its size.
    if (!host.positions.empty()) {
      // A download may overrun the size by at most one 8000-byte block of progress.
      EXPECT_LE(host.positions.back(), static_cast<int>(installer.size()) + 8000) << c.what;
    }
    // Every requested address stays on the address of this server, also after redirects.
    for (const std::string& url : web.urls) EXPECT_TRUE(url.starts_with("http://" + server.Address("/"))) << c.what;
  }
  EXPECT_EQ(elsewhere.Requests(), std::vector<std::string>{});
}

TEST_F(UpdateCheckWineTest, APlainHttpAddressOfAnotherMachineIsRefusedWithoutAConnection) {
  Publish(MarkerProgram());
  const std::string port = server.Address("").substr(std::string("127.0.0.1:").size());
  for (const std::string& base : std::vector<std::string>{"http://update.invalid/", "http://127.0.0.1@update.invalid/",
                                                          "http://127.0.0.1:" + port + "@update.invalid/",
                                                          "http://127.0.0.2:" + port, "ftp://127.0.0.1/"}) {
    host = {};
    key->WriteString("UpdateBaseUrl", base);
    Run();
    const std::string shown = base.back() == '/' ? base : base + "/";
    EXPECT_EQ(host.messages.back(),
              Text(Str::MessageCaption) + ": " + FormatText(Text(Str::UpdateInsecureAddress), {shown}))
        << base;
    EXPECT_EQ(host.connectTexts.back(), Days(3)) << base;
    EXPECT_FALSE(host.checking);
  }
  EXPECT_EQ(web.attempts, 0);
  EXPECT_EQ(web.urls, std::vector<std::string>{});
  EXPECT_EQ(server.Requests(), std::vector<std::string>{});
  EXPECT_EQ(ReadDateTime(*key, "LastUpdateCheck"), clock.now - 3.5);
}

// A file named like the running program is saved as Neatrix.new so the running Neatrix.exe is left
// intact; the connect text starts at "0" and ends with the byte count.
TEST_F(UpdateCheckWineTest, TheProgramsOwnNameDownloadsBesideItAsNew) {
  MakeFile(temp + "Neatrix.exe", "running");
  server.Put("/files/Neatrix.exe", "newer");
  const DownloadResult result = Check().DownloadFile("Neatrix.exe", temp, kMaxInfoFileSize, host);
  EXPECT_TRUE(result.complete);
  EXPECT_EQ(world->ReadFile(temp + "Neatrix.new"), "newer");
  EXPECT_EQ(world->ReadFile(temp + "Neatrix.exe"), "running");
  EXPECT_EQ(host.connectTexts, (std::vector<std::string>{"0", FormatText(Text(Str::UpdateBytes), {"5"})}));
}

// 3.5 days gives 3 and 4.0 gives 4; a missing stamp is written as now and counts 0; with the
// settings key gone the count is 0 and stamping does not create the key.
TEST_F(UpdateCheckWineTest, DaysCountWholeDaysAndAMissingStampStartsNow) {
  EXPECT_EQ(Check().DaysSinceUpdateCheck(), 3);
  clock.now += 0.5;
  EXPECT_EQ(Check().DaysSinceUpdateCheck(), 4);
  key->DeleteValue("LastUpdateCheck");
  EXPECT_EQ(Check().DaysSinceUpdateCheck(), 0);
  EXPECT_EQ(ReadDateTime(*key, "LastUpdateCheck"), clock.now);
  registry.DeleteKeyTree(RootKey::CurrentUser, kSettingsKey);
  EXPECT_EQ(Check().DaysSinceUpdateCheck(), 0);
  Check().StampUpdateCheck();
  EXPECT_FALSE(registry.OpenKey(RootKey::CurrentUser, kSettingsKey, false));
}

}  // namespace
}  // namespace nx::test
