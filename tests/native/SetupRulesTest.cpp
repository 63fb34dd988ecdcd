// The setup program's rules: the install log, the wizard's flow and folder
// levels, and what the uninstaller takes from a log.
#include <gtest/gtest.h>

#include "setup/logic/ContentHash.h"
#include "setup/logic/InstallLog.h"
#include "setup/logic/SetupArguments.h"
#include "setup/logic/SetupWizard.h"
#include "setup/logic/Uninstallation.h"

namespace nx {
namespace {

TEST(InstallLogTest, ReadGivesBackTheEntriesWritten) {
  // The log is built with the same helpers that write it, so this shows the format reads back
  // unchanged. An empty value is kept.
  std::string text = InstallLogHeader("1/2/2026 3:04:05 AM") + InstallLogLine("Exe", "C:\\N\\Neatrix.exe") +
                     InstallLogLine("Desktop", "") + InstallLogLine("Registry", "HKEY_CURRENT_USER\\a=b");
  auto entries = ReadInstallLog(text);
  ASSERT_TRUE(entries);
  EXPECT_EQ(*entries, (std::vector<InstallLogEntry>{
                          {"Exe", "C:\\N\\Neatrix.exe"}, {"Desktop", ""}, {"Registry", "HKEY_CURRENT_USER\\a=b"}}));
}

TEST(InstallLogTest, OnlyALogIsRead) {
  struct Case {
    const char* text;
    bool read;
    size_t entries;
  };
  // Text without the header is no log at all. After the header, lines without "=" and blank lines
  // are skipped, and bare "\n" endings are accepted.
  for (const Case& c : std::vector<Case>{{"", false, 0},
                                         {"Exe=C:\\x\r\n", false, 0},
                                         {"Neatrix! Installation log file.", true, 0},
                                         {"Neatrix! Installation log file.\nExe=a\nno equals\n\nLog=b", true, 2}}) {
    SCOPED_TRACE(c.text);
    auto entries = ReadInstallLog(c.text);
    ASSERT_EQ(entries.has_value(), c.read);
    if (entries) {
      EXPECT_EQ(entries->size(), c.entries);
    }
  }
}

TEST(InstallLogTest, ContentHashIsFnv1a64) {
  // Empty input gives the algorithm's starting value. Every result is sixteen lowercase hex
  // digits.
  EXPECT_EQ(ContentHash(""), "cbf29ce484222325");
  EXPECT_EQ(ContentHash("a"), "af63dc4c8601ec8c");
  EXPECT_EQ(ContentHash("foobar"), "85944171f73967e8");
}

// The last "Plugin=" or "Kept=" line naming a file decides; a damaged hash
// counts as no line, so an edited plugin is never taken for an unchanged one.
TEST(InstallLogTest, APluginsRecordIsItsLastValidLine) {
  const std::string paint = "C:\\N\\Plugins\\WindowsPaint.npf";
  const std::string hash = "0123456789abcdef";
  struct Case {
    std::vector<InstallLogEntry> lines;
    PluginRecord::Kind kind;
  } cases[] = {
      {{}, PluginRecord::Unknown},
      {{{"Plugin", "c:\\n\\plugins\\windowspaint.NPF|" + hash}}, PluginRecord::Written},
      {{{"Plugin", paint + "|" + hash}, {"Kept", paint}}, PluginRecord::Kept},
      {{{"Kept", paint}, {"Plugin", paint + "|" + hash}}, PluginRecord::Written},
      {{{"Plugin", "C:\\N\\Plugins\\WindowsWordpad.npf|" + hash}}, PluginRecord::Unknown},
      {{{"Plugin", paint + "|0123456789ABCDEF"}}, PluginRecord::Unknown},
      {{{"Plugin", paint + "|" + hash + "0"}}, PluginRecord::Unknown},
      {{{"Plugin", paint}}, PluginRecord::Unknown},
      {{{"Lang", paint + "|" + hash}}, PluginRecord::Unknown},
  };
  // The path compares ignoring case, but the hash must be exactly sixteen lowercase hex digits. A
  // line without "|hash", or with another key, counts as none. The last valid line decides, so
  // Kept after Plugin gives Kept.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.empty() ? "" : c.lines.back().key + "=" + c.lines.back().value);
    PluginRecord record = RecordOfPlugin(c.lines, paint);
    EXPECT_EQ(record.kind, c.kind);
    // Only a Written record carries the hash.
    EXPECT_EQ(record.hash, c.kind == PluginRecord::Written ? hash : "");
  }
  // ReadPluginHash gives back the path that PluginHashValue wrote.
  EXPECT_EQ(ReadPluginHash(PluginHashValue(paint, hash))->path, paint);
}

TEST(SetupWizardTest, FolderLevelsLeaveTheDriveOut) {
  // Each level ends with a backslash, and the drive alone is not a level. A doubled backslash
  // stays inside its level instead of making an empty one.
  EXPECT_EQ(FolderLevels("C:\\a\\b\\c\\"), (std::vector<std::string>{"C:\\a\\", "C:\\a\\b\\", "C:\\a\\b\\c\\"}));
  EXPECT_EQ(FolderLevels("C:\\"), std::vector<std::string>{});
  EXPECT_EQ(FolderLevels("C:\\a\\\\b\\"), (std::vector<std::string>{"C:\\a\\", "C:\\a\\\\b\\"}));
}

TEST(SetupWizardTest, OnlyAFolderBelowADriveIsAnInstallationFolder) {
  // A valid folder is a drive, a colon, a backslash and at least one name, ending in a backslash.
  // "..", "/", empty names and a missing final backslash are refused.
  for (const char* folder : {"C:\\Neatrix\\", "D:\\a\\b c\\"}) EXPECT_TRUE(ValidInstallFolder(folder)) << folder;
  for (const char* folder :
       {"C:\\", "C:", "Neatrix\\", "\\Neatrix\\", "C:\\a\\..\\", "C:\\a/b\\", "C:\\a\\\\", "C:\\a"})
    EXPECT_FALSE(ValidInstallFolder(folder)) << folder;
}

TEST(SetupWizardTest, PagesGoForwardAndBack) {
  SetupWizard wizard;
  EXPECT_FALSE(wizard.PriorEnabled());
  EXPECT_EQ(wizard.Next(false), NextStep::ShowPage);
  EXPECT_EQ(wizard.Page(), WizardPage::License);
  EXPECT_TRUE(wizard.PriorEnabled());
  // On License, Next(false) does not move and returns AskAbort instead. Next(true) moves on, and
  // two steps reach Verify.
  EXPECT_EQ(wizard.Next(false), NextStep::AskAbort);
  EXPECT_EQ(wizard.Page(), WizardPage::License);
  wizard.Prior();
  EXPECT_EQ(wizard.Page(), WizardPage::First);
  wizard.Next(false);
  wizard.Next(true);
  wizard.Next(true);
  EXPECT_EQ(wizard.Page(), WizardPage::Verify);
  EXPECT_TRUE(wizard.CloseAsks());
  // Next on Verify returns Install and disables Prior, Next and Exit. Calling Prior() anyway
  // leaves the wizard on the Install page.
  EXPECT_EQ(wizard.Next(true), NextStep::Install);
  EXPECT_FALSE(wizard.PriorEnabled());
  EXPECT_FALSE(wizard.NextEnabled());
  EXPECT_FALSE(wizard.ExitVisible());
  wizard.Prior();
  EXPECT_EQ(wizard.Page(), WizardPage::Install);
  EXPECT_TRUE(wizard.CloseAsks());
  // Closing asks for confirmation until Finish is called.
  wizard.Finish();
  EXPECT_TRUE(wizard.FinishVisible());
  EXPECT_FALSE(wizard.CloseAsks());
}

TEST(SetupWizardTest, TextsFollowInstallOrUpdate) {
  EXPECT_EQ(TextsFor(false).caption, Str::SetupCaptionInstall);
  EXPECT_EQ(TextsFor(true).caption, Str::SetupCaptionUpdate);
  EXPECT_EQ(TextsFor(true).leave, Str::SetupLeaveUpdate);
}

TEST(SetupArgumentsTest, SwitchesWithoutRegardToCase) {
  // Switch names ignore case and the "/DIR=" value is kept as given. An unknown language, an empty
  // folder, a "-" prefix or a longer switch name makes the whole parse fail.
  auto parsed = ParseSetupArguments({"/silent", "/DIR=D:\\Tools\\Neatrix", "/Lang=SVE", "/NOSHORTCUT"});
  ASSERT_TRUE(parsed);
  EXPECT_TRUE(parsed->silent);
  EXPECT_EQ(parsed->folder, "D:\\Tools\\Neatrix");
  EXPECT_EQ(parsed->language, SetupLanguage::Swedish);
  EXPECT_FALSE(parsed->createShortcut);
  // With no arguments the install is interactive and creates the shortcut.
  auto defaults = ParseSetupArguments({});
  ASSERT_TRUE(defaults);
  EXPECT_FALSE(defaults->silent);
  EXPECT_TRUE(defaults->createShortcut);
  for (const char* unknown : {"/LANG=DEU", "/DIR=", "-SILENT", "/SILENTLY"}) {
    SCOPED_TRACE(unknown);
    EXPECT_FALSE(ParseSetupArguments({unknown}));
  }
}

class UninstallPlanTest : public testing::Test {
protected:
  // A complete log. Passing "" as desktop gives an empty Desktop value.
  static std::vector<InstallLogEntry> Log(std::string desktop = "C:\\Users\\u\\Desktop\\Neatrix!.lnk") {
    return {{"Exe", "C:\\Apps\\Neatrix\\Neatrix.exe"},
            {"Lang", "C:\\Apps\\Neatrix\\Neatrix.enu"},
            {"Lang", "C:\\Apps\\Neatrix\\Neatrix.sve"},
            {"Uninstall", "C:\\windows\\NeatrixUninstall.exe"},
            {"Log", "C:\\Apps\\Neatrix\\NeatrixInstallLog.txt"},
            {"Desktop", desktop},
            {"Registry", "HKEY_CURRENT_USER\\Software\\Neatrix"},
            {"Registry", "HKEY_LOCAL_MACHINE\\Software\\MicroSoft\\Windows\\CurrentVersion\\Uninstall\\Neatrix!"}};
  }
  // Every path in a log must lie in these folders, or inside the program folder, for a plan to be
  // made.
  UninstallPlaces places{"C:\\Apps\\Neatrix\\", "C:\\windows", "C:\\Users\\u\\Desktop", "C:\\Users\\u\\Programs"};
};

TEST_F(UninstallPlanTest, AFullLogNamesEveryInstalledThing) {
  PlanOutcome outcome = PlanUninstall(Log(), places);
  ASSERT_TRUE(outcome.plan) << outcome.refused;
  const UninstallPlan& plan = *outcome.plan;
  // The second term drops from 12 to 10 in the next test when two plugins leave the list, so it
  // counts the plugin files.
  EXPECT_EQ(plan.files.size(), 2u + 12u + 2u + 1u + 4u + 1u);
  EXPECT_EQ(plan.files.front(), "C:\\Apps\\Neatrix\\Neatrix.exe");
  EXPECT_EQ(plan.files.back(), "C:\\Apps\\Neatrix\\NeatrixInstallLog.txt");
  EXPECT_NE(std::find(plan.files.begin(), plan.files.end(), "C:\\Apps\\Neatrix\\Plugins\\WindowsWordpad.npf"),
            plan.files.end());
  EXPECT_NE(std::find(plan.files.begin(), plan.files.end(), "C:\\Users\\u\\Programs\\Neatrix!\\Neatrix! Uninstall.lnk"),
            plan.files.end());
  // Plugins is listed before the program folder that holds it.
  EXPECT_EQ(plan.folders,
            (std::vector<std::string>{"C:\\Apps\\Neatrix\\Plugins", "C:\\Apps\\Neatrix",
                                      "C:\\Users\\u\\Programs\\Neatrix!", "C:\\Users\\u\\Programs\\Neatrix"}));
  ASSERT_EQ(plan.keys.size(), 2u);
  EXPECT_EQ(plan.keys[0].root, RootKey::CurrentUser);
  EXPECT_EQ(plan.uninstaller, "C:\\windows\\NeatrixUninstall.exe");
  EXPECT_TRUE(plan.ifUnchanged.empty() && plan.changedPlugins.empty()) << "an older log removes every plugin";
}

TEST_F(UninstallPlanTest, APluginGoesOnlyAsTheInstallationWroteIt) {
  const std::string paint = "C:\\Apps\\Neatrix\\Plugins\\WindowsPaint.npf";
  const std::string wordpad = "C:\\Apps\\Neatrix\\Plugins\\WindowsWordpad.npf";
  auto log = Log();
  log.push_back({"Plugin", paint + "|0123456789abcdef"});
  log.push_back({"Kept", wordpad});
  // The Plugin line moves paint to ifUnchanged together with its hash. The Kept line moves wordpad
  // to changedPlugins. Neither stays in files.
  PlanOutcome outcome = PlanUninstall(log, places);
  ASSERT_TRUE(outcome.plan) << outcome.refused;
  const UninstallPlan& plan = *outcome.plan;
  for (const std::string& plugin : {paint, wordpad})
    EXPECT_EQ(std::find(plan.files.begin(), plan.files.end(), plugin), plan.files.end()) << plugin;
  ASSERT_EQ(plan.ifUnchanged.size(), 1u);
  EXPECT_EQ(plan.ifUnchanged[0].path, paint);
  EXPECT_EQ(plan.ifUnchanged[0].hash, "0123456789abcdef");
  EXPECT_EQ(plan.changedPlugins, std::vector<std::string>{wordpad});
  EXPECT_EQ(plan.files.size(), 2u + 10u + 2u + 1u + 4u + 1u);
}

TEST_F(UninstallPlanTest, WithoutADesktopShortcutNoShortcutIsTouched) {
  // With an empty Desktop entry no .lnk file is planned, including the menu shortcuts.
  PlanOutcome outcome = PlanUninstall(Log(""), places);
  ASSERT_TRUE(outcome.plan);
  for (const std::string& file : outcome.plan->files) EXPECT_EQ(file.find(".lnk"), std::string::npos) << file;
}

TEST_F(UninstallPlanTest, ALineNamingAnythingElseRefusesEverything) {
  // Any one of these lines rejects the whole log, and refused names that line as key=value.
  for (const InstallLogEntry& tampered :
       std::vector<InstallLogEntry>{{"Exe", "C:\\Other\\Neatrix.exe"},
                                    {"Lang", "C:\\Apps\\Neatrix\\..\\..\\boot.ini"},
                                    {"Lang", "C:\\Apps\\Neatrix\\Plugins\\Neatrix.enu"},
                                    {"Log", "C:\\"},
                                    {"Uninstall", "C:\\windows\\system32\\kernel32.dll"},
                                    {"Desktop", "C:\\Users\\u\\Documents\\Neatrix!.lnk"},
                                    {"Registry", "HKEY_LOCAL_MACHINE\\Software"},
                                    {"Folder", "C:\\Apps\\Neatrix\\"},
                                    {"Plugin", "C:\\Apps\\Neatrix\\notes.txt|0123456789abcdef"},
                                    {"Plugin", "C:\\Apps\\Neatrix\\Plugins\\WindowsPaint.npf"},
                                    {"Kept", "C:\\windows\\win.ini"}}) {
    SCOPED_TRACE(tampered.key + "=" + tampered.value);
    auto log = Log();
    log.push_back(tampered);
    PlanOutcome outcome = PlanUninstall(log, places);
    EXPECT_FALSE(outcome.plan);
    EXPECT_EQ(outcome.refused, tampered.key + "=" + tampered.value);
  }
}

TEST_F(UninstallPlanTest, ARootOrTheWindowsFolderIsNoProgramFolder) {
  // A drive root, the Windows folder in any case, empty text, a relative path or a path with ".."
  // cannot be the program folder, so planning fails even for an empty log.
  for (const char* folder : {"C:\\", "C:\\windows\\", "C:\\WINDOWS\\", "", "Apps\\", "C:\\a\\..\\"}) {
    SCOPED_TRACE(folder);
    places.program = folder;
    EXPECT_FALSE(PlanUninstall({}, places).plan);
  }
}

}  // namespace
}  // namespace nx
