// The installation steps into a scratch folder: files, install log,
// shortcuts by either route, uninstall registration and default settings.
#include <gtest/gtest.h>

#include <map>

#include "services/DefaultSettings.h"
#include "services/SettingsStore.h"
#include "setup/logic/ContentHash.h"
#include "setup/logic/InstallLog.h"
#include "setup/logic/Installation.h"
#include "tests/support/TestWorld.h"

namespace nx::test {
namespace {

// Roots every folder the installation asks for in the test's scratch folder and fakes the outside
// world as text: an embedded resource reads back as "bytes of " plus its name (and `version`), and
// a scripted shortcut is a plain file naming its target, so each written file can be checked with
// a string compare.
class ScratchPlatform : public SetupPlatform {
public:
  ScratchPlatform(FileSystem& files, std::string folder) : files_(files), folder_(std::move(folder)) {}

  std::optional<std::string> EmbeddedBytes(std::string_view resource) override {
    // The resource named in `unreadable` gives no bytes; the failure tests use this to pick which
    // step breaks.
    if (resource == unreadable) return std::nullopt;
    // With `version` set to " v2", the resource plug6 reads "bytes of plug6 v2", so a second
    // install writes bytes that differ from the first one's.
    return "bytes of " + std::string(resource) + version;
  }
  std::string WindowsFolder() override { return folder_ + "Windows"; }
  std::string DesktopFolder() override { return desktop; }
  std::string ProgramsFolder() override { return folder_ + "Programs"; }
  // Fails whenever `scriptShell` is false, which makes the installation take its other shortcut
  // route.
  bool ScriptShortcut(std::string_view linkFile, std::string_view target) override {
    return scriptShell && files_.WriteWholeFile(linkFile, "script link to " + std::string(target));
  }
  // The text time and the DateTime below are fixed, so the log's "Created" line and every Moment
  // setting can be compared exactly.
  std::string NowText() override { return "1/2/2026 3:04:05 AM"; }
  DateTime Now() override { return At(2026, 1, 2, 3, 4, 5); }

  std::string desktop;
  bool scriptShell = true;
  std::string unreadable;
  std::string version;  // after the bytes of every carried file

private:
  FileSystem& files_;
  std::string folder_;
};

class InstallationTest : public testing::Test {
protected:
  // Members are built in declaration order (world, f, program, platform), so `program` at its
  // default initializer and `platform` here already see the scratch folder in `f`.
  InstallationTest() : world(MakeTestWorld()), f(world->folder()), platform(world->files(), f) {
    for (const char* folder : {"Windows", "Desktop", "Programs", "Neatrix"}) world->files().MakeDirectory(f + folder);
    platform.desktop = f + "Desktop";
    // Opened with creation on, so the uninstall key the installation registers has a parent to go
    // under.
    world->registry().OpenKey(RootKey::LocalMachine, kUninstallParentKey, true);
  }
  // Removes the registration after each test, so no test sees an earlier test's installation as
  // one to update.
  ~InstallationTest() override { world->registry().DeleteKeyTree(RootKey::LocalMachine, kUninstallKey); }

  // Builds a fresh Installation on each call, so two calls in one test behave like two runs of
  // setup on the same folder and registry; each reported message is collected in `messages`.
  InstallOutcome Install(SetupLanguage language = SetupLanguage::English, bool shortcut = true) {
    Installation installation(platform, world->files(), world->registry(), world->links());
    return installation.RunInstallation({program, language, shortcut},
                                        [this](Str message) { messages.push_back(message); });
  }
  // A missing file reads as "(missing)", so a failed compare names the absent file rather than an
  // empty one.
  std::string Read(const std::string& path) { return world->ReadFile(path).value_or("(missing)"); }
  std::unique_ptr<RegistryKey> Settings() {
    return world->registry().OpenKey(RootKey::CurrentUser, kSettingsKey, false);
  }
  // The plugin lines follow the lines an older installation wrote.
  std::string ExpectedLog(const std::string& desktop, bool plugins = true,
                          SetupLanguage language = SetupLanguage::English) {
    std::string w = f + "Windows";
    std::string pluginLines;
    // Numbers the plugins from 1 and stops at once when `plugins` is false, which gives the log an
    // older installation wrote, with no Plugin lines. Each hash covers "bytes of " plus the
    // plugin's resource in the chosen language with no version suffix, so this log only matches
    // installs made while `version` is empty.
    for (size_t number = 1; plugins && number <= StandardPlugins().size(); ++number) {
      const EmbeddedFile& plugin = StandardPlugins()[number - 1];
      pluginLines += "Plugin=" + program + "Plugins\\" + plugin.name + "|" +
                     ContentHash("bytes of " + PluginResource(plugin, language)) + "\r\n";
    }
    // Every line ends in CR LF; an empty `desktop` leaves a bare "Desktop=" line, which is what an
    // installation without a desktop shortcut writes.
    return "Neatrix! Installation log file.\r\nCreated 1/2/2026 3:04:05 AM\r\n\r\nDo NOT alter this file.\r\n\r\n"
           "This document contains information about what Neatrix! have added to the computer.\r\n"
           "If uninstall should fail, this document could be used to locate and remove manually.\r\n\r\n"
           "Exe=" +
           program + "Neatrix.exe\r\nLang=" + program + "Neatrix.enu\r\nLang=" + program +
           "Neatrix.sve\r\nUninstall=" + w + "\\NeatrixUninstall.exe\r\nLog=" + program +
           "NeatrixInstallLog.txt\r\nDesktop=" + desktop +
           "\r\nRegistry=HKEY_CURRENT_USER\\Software\\Neatrix\r\n"
           "Registry=HKEY_LOCAL_MACHINE\\Software\\MicroSoft\\Windows\\CurrentVersion\\Uninstall\\Neatrix!\r\n" +
           pluginLines;
  }

  std::unique_ptr<TestWorld> world;
  std::string f;
  std::string program = f + "Neatrix\\";
  ScratchPlatform platform;
  std::vector<Str> messages;
};

TEST_F(InstallationTest, AFreshInstallationWritesEverything) {
  InstallOutcome outcome = Install();
  EXPECT_TRUE(outcome.programInstalled && outcome.complete);
  EXPECT_TRUE(messages.empty());
  // Maps each installed path to the resource it must hold; with `version` empty, every file reads
  // "bytes of " plus that resource name.
  const std::map<std::string, std::string> files{{program + "Neatrix.exe", "NeatrixExe"},
                                                 {program + "NeatrixACLServ.exe", "NeatrixACLServExe"},
                                                 {program + "Neatrix.enu", "English"},
                                                 {program + "Neatrix.sve", "Swedish"},
                                                 {program + "Plugins\\WindowsFindComputerHistory.npf", "plug1"},
                                                 {program + "Plugins\\WindowsWordpad.npf", "plug8"},
                                                 {f + "Windows\\NeatrixUninstall.exe", "UninstallFile"}};
  for (const auto& [path, resource] : files) EXPECT_EQ(Read(path), "bytes of " + resource) << path;
  // The log records the desktop shortcut's path, and the Plugin lines carry the hashes built in
  // ExpectedLog.
  EXPECT_EQ(Read(program + "NeatrixInstallLog.txt"), ExpectedLog(f + "Desktop\\Neatrix!.lnk"));
  EXPECT_EQ(Read(f + "Desktop\\Neatrix!.lnk"), "script link to " + program + "Neatrix.exe");
  EXPECT_EQ(Read(f + "Programs\\Neatrix!\\Neatrix!.lnk"), "script link to " + program + "Neatrix.exe");
  EXPECT_EQ(Read(f + "Programs\\Neatrix!\\Neatrix! Uninstall.lnk"),
            "script link to " + f + "Windows\\NeatrixUninstall.exe");

  auto uninstall = world->registry().OpenKey(RootKey::LocalMachine, kUninstallKey, false);
  ASSERT_TRUE(uninstall);
  EXPECT_EQ(uninstall->ReadString("DisplayName"), "Neatrix!");
  EXPECT_EQ(uninstall->ReadString("UninstallString"), f + "Windows\\NeatrixUninstall.exe");
  EXPECT_EQ(uninstall->ReadString("PathToNeatrix"), program);
  std::string folder;
  // Only an installation that registered itself is found as an update, and its folder is reported
  // back through the pointer.
  EXPECT_TRUE(IsUpdate(world->registry(), &folder));
  EXPECT_EQ(folder, program);

  auto settings = Settings();
  ASSERT_TRUE(settings);
  // Each default is read back by its kind: a Language value holds the language chosen for setup,
  // and a Moment value holds the fixed Now.
  for (const DefaultSetting& value : SetupDefaultSettings()) {
    SCOPED_TRACE(value.name);
    switch (value.kind) {
      case DefaultKind::Text:
        EXPECT_EQ(settings->ReadString(value.name), value.text);
        break;
      case DefaultKind::Flag:
      case DefaultKind::Number:
        EXPECT_EQ(settings->ReadInteger(value.name), value.number);
        break;
      case DefaultKind::Language:
        EXPECT_EQ(settings->ReadString(value.name), "English");
        break;
      case DefaultKind::Moment:
        EXPECT_EQ(ReadDateTime(*settings, value.name), At(2026, 1, 2, 3, 4, 5));
        break;
    }
  }
  // LastUpdateCheck is stored as 8 raw bytes.
  EXPECT_EQ(settings->ReadBinary("LastUpdateCheck")->size(), 8u);
  EXPECT_EQ(settings->ReadString("FullScan"), "111101010101011");
}

TEST_F(InstallationTest, AnUpdateKeepsEverySettingAndReplacesTheFiles) {
  world->WriteFile(program + "Neatrix.exe", "old program");
  // The old log is much longer than the new one, so any of its bytes left past the new end would
  // break the exact compare below.
  world->WriteFile(program + "NeatrixInstallLog.txt",
                   "an older log that is much longer than the new one" + std::string(4000, 'x'));
  // Written before the update and read back through this same key object afterwards.
  auto settings = world->registry().OpenKey(RootKey::CurrentUser, kSettingsKey, true);
  settings->WriteString("Language", "Swedish");
  settings->WriteInteger("MinDups", 7);
  WriteBool(*settings, "ShowHints", false);
  Install(SetupLanguage::English);
  EXPECT_EQ(Read(program + "Neatrix.exe"), "bytes of NeatrixExe");
  EXPECT_EQ(Read(program + "NeatrixInstallLog.txt"), ExpectedLog(f + "Desktop\\Neatrix!.lnk"));
  EXPECT_EQ(settings->ReadString("Language"), "Swedish");
  EXPECT_EQ(settings->ReadInteger("MinDups"), 7);
  EXPECT_EQ(ReadBool(*settings, "ShowHints"), false);
  // HotKeys was absent before the update and now holds its default, while the three values that
  // were set keep theirs.
  EXPECT_EQ(settings->ReadString("HotKeys"), "1DEFGHI2JKL3M4NOPQRSTUVWX");
}

// A plugin is the user's when it differs from what the last installation
// wrote; without a hash in the log (an older installation), when it differs
// from the new one.
TEST_F(InstallationTest, AnUpdateKeepsAStandardPluginTheUserChanged) {
  const std::string paint = program + "Plugins\\WindowsPaint.npf";
  const std::string log = program + "NeatrixInstallLog.txt";
  // `before` is what the user leaves in the Paint plugin before the update (nullopt means the file
  // was deleted), and `kept` says whether the update must leave that content alone.
  struct Case {
    const char* what;
    bool olderLog;
    std::optional<std::string> before;
    bool kept;
  } cases[] = {
      {"unchanged since", false, "bytes of plug6", false},
      {"changed by the user", false, "my paint rules", true},
      {"removed by the user", false, std::nullopt, false},
      {"older log, same as the new one", true, "bytes of plug6 v2", false},
      {"older log, an older plugin or the user's", true, "bytes of an older plug6", true},
      {"older log, missing", true, std::nullopt, false},
  };
  // Each case first installs with no version, which logs the hash of the plain plug6, then may
  // swap in an older log without hashes, then sets the plugin and updates with " v2". Case
  // "unchanged since": "bytes of plug6" matches the logged hash, so the file becomes "bytes of
  // plug6 v2"; case "changed by the user": no match, so the user's text stays.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.version.clear();
    world->removal().RemoveFile(paint);
    Install();
    if (c.olderLog) world->WriteFile(log, ExpectedLog(f + "Desktop\\Neatrix!.lnk", false));
    world->removal().RemoveFile(paint);
    if (c.before) world->WriteFile(paint, *c.before);
    platform.version = " v2";
    EXPECT_TRUE(Install().complete);
    EXPECT_EQ(Read(paint), c.kept ? *c.before : "bytes of plug6 v2");
    // After an older log, an untouched plugin of the older version is kept
    // as well: it cannot be told from an edit.
    EXPECT_EQ(Read(program + "Plugins\\WindowsWordpad.npf"), c.olderLog ? "bytes of plug8" : "bytes of plug8 v2");
    std::string written = Read(log);
    // A kept plugin is logged as a Kept line; a replaced one gets a Plugin line with the new
    // bytes' hash, and exactly one of the two appears.
    EXPECT_EQ(written.find("\r\nKept=" + paint + "\r\n") != std::string::npos, c.kept) << written;
    EXPECT_EQ(
        written.find("\r\nPlugin=" + paint + "|" + ContentHash("bytes of plug6 v2") + "\r\n") != std::string::npos,
        !c.kept)
        << written;
    // Only kept plugins go on to a third install with " v3", which must still find them marked as
    // the user's through the log the " v2" install wrote.
    if (!c.kept) continue;
    // It stays the user's through the next update too.
    platform.version = " v3";
    Install();
    EXPECT_EQ(Read(paint), *c.before);
  }
}

// An update in the other language rewrites the plugins as the last
// installation left them, also after an older log without hashes, and keeps
// the one the user changed.
TEST_F(InstallationTest, AnUpdateInTheOtherLanguageTranslatesTheUneditedPlugins) {
  const std::string paint = program + "Plugins\\WindowsPaint.npf";
  const std::string wordpad = program + "Plugins\\WindowsWordpad.npf";
  for (bool olderLog : {false, true}) {
    SCOPED_TRACE(olderLog ? "older log" : "log with hashes");
    Install(SetupLanguage::English);
    // The older log has no Plugin lines, so nothing tells the update which plugins came from the
    // English install.
    if (olderLog) world->WriteFile(program + "NeatrixInstallLog.txt", ExpectedLog("", false));
    world->WriteFile(paint, "my paint rules");
    EXPECT_TRUE(Install(SetupLanguage::Swedish).complete);
    // The Swedish resources carry "sv" after the plugin's name, so this shows Wordpad was
    // rewritten in the new language.
    EXPECT_EQ(Read(wordpad), "bytes of plug8sv");
    EXPECT_EQ(Read(paint), "my paint rules");
    // Removes the user's Paint plugin, so the next pass's English install starts without it.
    world->removal().RemoveFile(paint);
  }
}

TEST_F(InstallationTest, TheLanguageFollowsTheChoiceAndTheShortcutsTheBox) {
  // Swedish, with the shortcut box cleared.
  EXPECT_TRUE(Install(SetupLanguage::Swedish, false).complete);
  EXPECT_EQ(Settings()->ReadString("Language"), "Swedish");
  EXPECT_EQ(Read(program + "Plugins\\WindowsCrashDumps.npf"), "bytes of plug9sv");
  // The log still has its Desktop line, left empty, and lists the Swedish plugins' hashes.
  EXPECT_EQ(Read(program + "NeatrixInstallLog.txt"), ExpectedLog("", true, SetupLanguage::Swedish));
  EXPECT_FALSE(world->files().FileExists(f + "Desktop\\Neatrix!.lnk"));
  EXPECT_FALSE(world->files().DirectoryExists(f + "Programs\\Neatrix!"));
}

// This route names its folder and uninstall shortcut differently from the scripted one
// ("Programs\Neatrix\" and "Uninstall Neatrix!.lnk"), and it also sets the working folders.
TEST_F(InstallationTest, WithoutTheScriptingShellTheLinkObjectMakesTheShortcuts) {
  platform.scriptShell = false;
  EXPECT_TRUE(Install().complete);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(world->links().Load(f + "Desktop\\Neatrix!.lnk")->workingDirectory, program);
  EXPECT_EQ(world->links().Load(f + "Programs\\Neatrix\\Neatrix!.lnk")->target, program + "Neatrix.exe");
  auto uninstaller = world->links().Load(f + "Programs\\Neatrix\\Uninstall Neatrix!.lnk");
  ASSERT_TRUE(uninstaller);
  EXPECT_EQ(uninstaller->target, f + "Windows\\NeatrixUninstall.exe");
  EXPECT_EQ(uninstaller->workingDirectory, f + "Windows");
  EXPECT_EQ(Read(program + "NeatrixInstallLog.txt"), ExpectedLog(f + "Desktop\\Neatrix!.lnk"));

  // With no desktop folder, neither route can make the shortcut, so the run is incomplete and
  // reports only the shortcut failure.
  platform.desktop.clear();
  EXPECT_FALSE(Install().complete);
  EXPECT_EQ(messages, std::vector<Str>{Str::SetupShortcutsFailed});
}

TEST_F(InstallationTest, EachStepFailsOnItsOwn) {
  // Only the Swedish language file fails; the program, log, registration and settings still go in.
  platform.unreadable = "Swedish";
  InstallOutcome outcome = Install();
  EXPECT_TRUE(outcome.programInstalled);
  EXPECT_FALSE(outcome.complete);
  EXPECT_EQ(messages, std::vector<Str>{Str::SetupLanguageFilesFailed});
  // The log still lists the Swedish language file that was not written.
  EXPECT_EQ(Read(program + "NeatrixInstallLog.txt"), ExpectedLog(f + "Desktop\\Neatrix!.lnk"));
  EXPECT_TRUE(Settings());
}

TEST_F(InstallationTest, WithoutItsProgramNothingIsRegistered) {
  world->WriteFile(program + "NeatrixInstallLog.txt", "the earlier installation's log");
  // A program file fails, so nothing after the extraction runs.
  platform.unreadable = "NeatrixACLServExe";
  InstallOutcome outcome = Install();
  EXPECT_FALSE(outcome.programInstalled);
  EXPECT_EQ(messages, std::vector<Str>{Str::SetupExtractFailed});
  // The earlier installation's log is left as it was, and nothing is registered, set or linked.
  EXPECT_EQ(Read(program + "NeatrixInstallLog.txt"), "the earlier installation's log");
  EXPECT_FALSE(world->registry().OpenKey(RootKey::LocalMachine, kUninstallKey, false));
  EXPECT_FALSE(Settings());
  EXPECT_FALSE(world->files().FileExists(f + "Desktop\\Neatrix!.lnk"));
}

TEST_F(InstallationTest, WithoutALogThePluginsAreLeftOutAndBothShortcutRoutesRun) {
  // A folder in the log's place makes the log unwritable; plugins and the uninstaller are then not
  // written, and both shortcut routes leave files, all without a message.
  world->files().MakeDirectory(program + "NeatrixInstallLog.txt");
  InstallOutcome outcome = Install();
  EXPECT_TRUE(outcome.programInstalled);
  EXPECT_FALSE(outcome.complete);
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(world->files().FileExists(program + "Plugins\\WindowsPaint.npf"));
  EXPECT_FALSE(world->files().FileExists(f + "Windows\\NeatrixUninstall.exe"));
  EXPECT_TRUE(world->files().FileExists(f + "Programs\\Neatrix!\\Neatrix!.lnk"));
  EXPECT_TRUE(world->files().FileExists(f + "Programs\\Neatrix\\Neatrix!.lnk"));
  EXPECT_TRUE(Settings());
}

}  // namespace
}  // namespace nx::test
