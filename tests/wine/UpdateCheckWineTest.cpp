// The update check against a web server of the test's own on 127.0.0.1,
// reached through the "UpdateBaseUrl" setting.
#include <windows.h>

#include <gtest/gtest.h>

#include <deque>

#include "app/logic/StartupRules.h"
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

class RecordingUpdateHost : public UpdateCheckHost {
public:
  std::deque<int> answers;  // 1 (the left button) once they run out
  std::vector<std::string> messages, connectTexts;
  std::vector<int> positions;
  int maximum = 0;
  std::vector<std::string> started;
  bool ended = false, checking = false;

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
  bool StartInstaller(const std::string& path) override {
    started.push_back(path);
    return ShellOpen(path);
  }
  void EndProgram() override { ended = true; }
};

std::string Question() {
  return Text(Str::UpdateCheckCaption) + ": " + Text(Str::UpdateConnectQuestion);
}
std::string Failure() {
  return Text(Str::MessageCaption) + ": " + Text(Str::UpdateCheckFailed);
}
std::string Days(int days) {
  return FormatText(Text(Str::UpdateDaysSinceCheck), {std::to_string(days)});
}

class UpdateCheckWineTest : public testing::Test {
protected:
  UpdateCheckWineTest() {
    key = registry.OpenKey(RootKey::CurrentUser, kSettingsKey, true);
    Require(key && key->WriteString("UpdateBaseUrl", "http://" + server.Address("/")), "point the check here");
    Require(WriteDateTime(*key, "LastUpdateCheck", clock.now - 3.5), "stamp an earlier check");
    MakeFolder(temp);
  }

  UpdateCheck Check() {
    return UpdateCheck(registry, files, removal, web, clock,
                       {UpdateBaseUrl(registry), world->folder(), "Neatrix.exe", temp});
  }
  void Run() { Check().Run(host); }
  std::string MarkerProgram() {
    std::optional<std::string> bytes = world->ReadFile(ProgramsFolder() + "..\\tests\\nx_marker_program.exe");
    Require(bytes && !bytes->empty(), "read the marker program");
    return *bytes;
  }

  std::unique_ptr<TestWorld> world = MakeTestWorld();
  Win32Registry registry;
  Win32FileSystem files;
  Win32FileRemoval removal;
  Win32WebDownload web;
  FixedClock clock{At(2026, 5, 10, 12)};
  std::unique_ptr<RegistryKey> key;
  LocalHttpServer server;
  std::string temp = world->folder() + "Temp\\";
  RecordingUpdateHost host;
};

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

TEST_F(UpdateCheckWineTest, AnOlderVersionSaysNothingAndKeepsTheStamp) {
  server.Put("/files/nxverinfo.txt", "2511");
  Run();
  EXPECT_EQ(host.messages, std::vector<std::string>{Question()});
  EXPECT_EQ(ReadDateTime(*key, "LastUpdateCheck"), clock.now - 3.5);
  EXPECT_EQ(host.connectTexts.back(), Days(3));
}

TEST_F(UpdateCheckWineTest, AMalformedOrMissingVersionFileOrNoServerIsAFailure) {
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

TEST_F(UpdateCheckWineTest, ANewerVersionDownloadsChecksTheSizeAndStartsTheInstaller) {
  const std::string installer = MarkerProgram();
  MakeFile(temp + "neatrix2520installer.exe", "left by an earlier download");
  server.Put("/files/nxverinfo.txt", "2520");
  server.Put("/files/nxsize.txt", std::to_string(installer.size()) + "\r\n");
  server.Put("/files/neatrix2520installer.exe", installer);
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
  EXPECT_EQ(host.positions.back(), static_cast<int>((installer.size() + 7999) / 8000 * 8000));
  EXPECT_EQ(host.started, std::vector<std::string>{temp + "neatrix2520installer.exe"});
  EXPECT_TRUE(host.ended);
  for (int wait = 0; wait < 100 && !Exists(temp + "neatrix2520installer.exe.ran"); ++wait) Sleep(50);
  EXPECT_TRUE(Exists(temp + "neatrix2520installer.exe.ran"));
  EXPECT_FALSE(Exists(temp + "nxsize.txt"));
  EXPECT_FALSE(Exists(temp + "neatrix2520installer.exe.dltemp"));
}

TEST_F(UpdateCheckWineTest, ACutOrMismatchedDownloadIsNeverStarted) {
  const std::string installer = MarkerProgram();
  server.Put("/files/nxverinfo.txt", "2520");
  struct Case {
    std::string size, body;
    size_t announced;
  };
  for (const Case& c : {Case{std::to_string(installer.size()), installer, installer.size() + 5000},
                        Case{std::to_string(installer.size() + 1), installer, 0}, Case{"0", "", 0},
                        Case{"", "", 0}}) {
    host = {};
    MakeFile(temp + "neatrix2520installer.exe", "left by an earlier download");
    server.Put("/files/nxsize.txt", c.size);
    server.Put("/files/neatrix2520installer.exe", c.body, 200, c.announced);
    Run();
    EXPECT_EQ(host.messages.back(), Failure()) << c.size;
    EXPECT_TRUE(host.started.empty());
    EXPECT_FALSE(host.ended);
    EXPECT_FALSE(Exists(temp + "neatrix2520installer.exe"));
    EXPECT_FALSE(Exists(temp + "neatrix2520installer.exe.dltemp"));
  }
}

TEST_F(UpdateCheckWineTest, WithoutASizeFileTheBarTakesTheDefaultMaximum) {
  server.Put("/files/nxverinfo.txt", "2520");
  server.Put("/files/nxsize.txt", "", 404);
  server.Put("/files/neatrix2520installer.exe", MarkerProgram());
  Run();
  EXPECT_EQ(host.maximum, kDefaultDownloadSize);
  EXPECT_EQ(host.started.size(), 1u);
}

TEST_F(UpdateCheckWineTest, TheProgramsOwnNameDownloadsBesideItAsNew) {
  MakeFile(temp + "Neatrix.exe", "running");
  server.Put("/files/Neatrix.exe", "newer");
  const DownloadResult result = Check().DownloadFile("Neatrix.exe", temp, host);
  EXPECT_TRUE(result.complete);
  EXPECT_EQ(world->ReadFile(temp + "Neatrix.new"), "newer");
  EXPECT_EQ(world->ReadFile(temp + "Neatrix.exe"), "running");
  EXPECT_EQ(host.connectTexts, (std::vector<std::string>{"0", FormatText(Text(Str::UpdateBytes), {"5"})}));
}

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
