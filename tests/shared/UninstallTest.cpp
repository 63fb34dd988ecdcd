// What the uninstaller keeps of the user's: the deactivated autostart entries
// (as a ".reg" file, or in their holding keys when no file can be written),
// the standard plugins the user changed, and the data it names as staying.
#include <gtest/gtest.h>

#include "resources/EnglishTexts.h"
#include "services/SettingsStore.h"
#include "setup/logic/AutostartExport.h"
#include "setup/logic/ContentHash.h"
#include "setup/logic/InstalledFiles.h"
#include "setup/logic/KeptData.h"
#include "setup/logic/UninstallReport.h"
#include "tests/support/TestWorld.h"

namespace nx::test {
namespace {

// Holding keys where deactivated entries wait: A1's go back to the machine's Run key and A3's to
// the user's, as the exported file shows.
constexpr const char* kHoldingMachineRun = "\\Software\\Neatrix\\Settings\\A1";
constexpr const char* kHoldingUserRun = "\\Software\\Neatrix\\Settings\\A3";

class UninstallTest : public testing::Test {
protected:
  // world is declared first; registry, documents and program are all taken from it, so the folders
  // made here lie in the world's folder.
  UninstallTest() : world(MakeTestWorld()), registry(world->registry()) {
    for (const std::string& folder : {documents, program, program + "Plugins\\"}) world->files().MakeDirectory(folder);
  }

  // One entry in each holding key, the second of expandable type, plus an empty A2 that the export
  // leaves out.
  void Deactivated() {
    registry.OpenKey(RootKey::CurrentUser, kHoldingMachineRun, true)
        ->WriteString("Tool", "\"C:\\No such\\tool.exe\" /x");
    world->WriteExpandable(kHoldingUserRun, "Env", "%WINDIR%\\none.exe");
    registry.OpenKey(RootKey::CurrentUser, "\\Software\\Neatrix\\Settings\\A2", true);
  }
  AutostartExport Export(const std::string& folder) {
    return ExportDeactivatedAutostart(registry, world->files(), world->codec(), folder);
  }
  // keep names the registry places that survive even when the plan removes a key around them.
  UninstallResult CarryOut(const UninstallPlan& plan, const std::vector<RegistryPlace>& keep) {
    return nx::CarryOut(plan, world->removal(), world->files(), registry, keep);
  }

  std::unique_ptr<TestWorld> world;
  Registry& registry;
  std::string documents = world->folder() + "Documents\\";
  std::string program = world->folder() + "Neatrix\\";
};

TEST_F(UninstallTest, DeactivatedEntriesGoToAFileThatWritesEachBackIntoItsRunKey) {
  // With nothing deactivated there is no file to write.
  EXPECT_FALSE(Export(documents).needed);
  Deactivated();
  AutostartExport first = Export(documents);
  EXPECT_TRUE(first.needed);
  EXPECT_EQ(first.file, documents + "Neatrix autostart entries.reg");
  // Quotes and backslashes inside the text are escaped, and the expandable value is written in
  // regedit's hex(2) form so it stays expandable.
  const std::string expected =
      "REGEDIT4\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\Currentversion\\Run]\r\n"
      "\"Tool\"=\"\\\"C:\\\\No such\\\\tool.exe\\\" /x\"\r\n"
      "\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\Currentversion\\Run]\r\n"
      "\"Env\"=hex(2):25,57,49,4e,44,49,52,25,5c,6e,6f,6e,65,2e,65,78,65,00\r\n\r\n";
  EXPECT_EQ(world->ReadFile(first.file), expected);
  // An earlier uninstallation's file stays as it is.
  EXPECT_EQ(Export(documents).file, documents + "Neatrix autostart entries (2).reg");
  EXPECT_EQ(world->ReadFile(first.file), expected);

  // A folder that does not exist gives no file while the entries still count as needing one; the
  // report then points to the registry.
  AutostartExport failed = Export(world->folder() + "Missing\\");
  EXPECT_TRUE(failed.needed);
  EXPECT_EQ(failed.file, "");
}

TEST_F(UninstallTest, KeptHoldingKeysStayWhileEverythingElseOfTheSettingsGoes) {
  Deactivated();
  auto settings = registry.OpenKey(RootKey::CurrentUser, kSettingsKey, true);
  settings->WriteString("Language", "Swedish");
  registry.OpenKey(RootKey::CurrentUser, "\\Software\\Neatrix\\Settings\\Other", true)->WriteString("x", "y");
  registry.OpenKey(RootKey::CurrentUser, "\\Software\\Neatrix\\Elsewhere", true);
  UninstallPlan plan;
  // The plan removes the whole product key.
  plan.keys = {{RootKey::CurrentUser, kNeatrixKey}};

  // Keeping AutostartHoldingKeys leaves both holding keys with their values and types, while the
  // Settings key's own values and every other key under the product key go; an empty left means
  // nothing failed.
  EXPECT_TRUE(CarryOut(plan, AutostartHoldingKeys()).left.empty());
  EXPECT_EQ(registry.OpenKeyForReading(RootKey::CurrentUser, kHoldingMachineRun)->ReadString("Tool"),
            "\"C:\\No such\\tool.exe\" /x");
  EXPECT_EQ(registry.OpenKeyForReading(RootKey::CurrentUser, kHoldingUserRun)->TypeOf("Env"),
            ValueType::ExpandableText);
  EXPECT_FALSE(registry.OpenKeyForReading(RootKey::CurrentUser, kSettingsKey)->ValueExists("Language"));
  EXPECT_FALSE(registry.OpenKeyForReading(RootKey::CurrentUser, "\\Software\\Neatrix\\Settings\\Other"));
  EXPECT_FALSE(registry.OpenKeyForReading(RootKey::CurrentUser, "\\Software\\Neatrix\\Elsewhere"));

  // With nothing kept, a second run removes the product key itself.
  EXPECT_TRUE(CarryOut(plan, {}).left.empty());
  EXPECT_FALSE(registry.OpenKeyForReading(RootKey::CurrentUser, kNeatrixKey));
}

TEST_F(UninstallTest, AStandardPluginGoesOnlyWhileItHoldsWhatTheInstallationWrote) {
  const std::string paint = program + "Plugins\\WindowsPaint.npf", wordpad = program + "Plugins\\WindowsWordpad.npf",
                    run = program + "Plugins\\WindowsRunHistory.npf";
  world->WriteFile(paint, "standard paint");
  world->WriteFile(wordpad, "my wordpad rules");
  world->WriteFile(run, "standard run history");
  UninstallPlan plan;
  // Each plugin is removed only if its content hash matches: paint does, wordpad was edited, and
  // the media player file is already gone and is not reported as left.
  plan.ifUnchanged = {{paint, ContentHash("standard paint")},
                      {wordpad, ContentHash("standard wordpad")},
                      {program + "Plugins\\WindowsMediaPlayer.npf", ContentHash("gone already")}};
  // A plugin listed as changed stays even though its text looks standard.
  plan.changedPlugins = {run};
  UninstallResult result = CarryOut(plan, {});
  EXPECT_TRUE(result.left.empty());
  EXPECT_FALSE(world->files().FileExists(paint));
  EXPECT_EQ(world->ReadFile(wordpad), "my wordpad rules");
  EXPECT_EQ(world->ReadFile(run), "standard run history");
  // The kept plugins are reported: the hash mismatch first, then the listed one.
  EXPECT_EQ(result.plugins, (std::vector<std::string>{wordpad, run}));
}

TEST_F(UninstallTest, TheLastMessageNamesWhatStaysAndWhere) {
  const std::string backup = world->folder() + "MyBackups\\";
  world->files().MakeDirectory(backup);
  world->files().MakeDirectory(program + "Backup");
  world->files().MakeDirectory(program + "Loggs");
  world->WriteFile(program + "Loggs\\Logg2026-01-02.txt", "a day");
  world->WriteFile(program + "before.ndsf", "snapshot");
  world->WriteFile(program + "registry.nrsf", "snapshot");
  world->WriteFile(program + "notes.txt", "not ours");
  // An empty backup folder is not worth a line; one that holds a file is.
  EXPECT_EQ(KeptUserData(world->finder(), program, backup).size(), 3u);
  world->WriteFile(backup + "Reg_Backup_1.reg", "REGEDIT4\r\n");

  UninstallFacts facts;
  facts.autostart = {true, documents + "Neatrix autostart entries.reg"};
  facts.changedPlugins = {program + "Plugins\\WindowsPaint.npf"};
  facts.kept = KeptUserData(world->finder(), program, backup);
  // Nothing was left behind, so the removal counts as complete.
  EXPECT_TRUE(UninstallComplete(facts));
  EXPECT_EQ(UninstallReport(EnglishTexts(), facts),
            "Neatrix! was removed from the computer.\r\n\r\n"
            "The autostart entries you deactivated were saved to " +
                documents +
                "Neatrix autostart entries.reg. Open that file to have Windows start them again.\r\n\r\n"
                "These stay on the computer:\r\n"
                "the plugin you changed, " +
                program + "Plugins\\WindowsPaint.npf\r\nthe registry backups in " + backup + "\r\nthe event log in " +
                program + "Loggs\\\r\nthe snapshot " + program + "before.ndsf\r\nthe snapshot " + program +
                "registry.nrsf");

  // Positional: one file left, entries that needed a file none could be written for, no plugins
  // and no kept data; the report names the leftover and the registry place instead of a saved
  // file.
  facts = {{"C:\\x.exe"}, {true, ""}, {}, {}};
  EXPECT_FALSE(UninstallComplete(facts));
  EXPECT_EQ(UninstallReport(EnglishTexts(), facts),
            "Neatrix! was removed, but these could not be (they may be in use):\r\nC:\\x.exe\r\n\r\n"
            "The autostart entries you deactivated could not be saved to a file, so they stay in the registry "
            "under HKEY_CURRENT_USER\\Software\\Neatrix\\Settings.");
}

}  // namespace
}  // namespace nx::test
