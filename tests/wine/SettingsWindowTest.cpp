// The settings window in-process on the test prefix's registry and a scratch
// folder; dialogs are answered as a user would.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/FormatSize.h"
#include "core/Texts.h"
#include "settings/uSettings.h"
#include "tests/support/SetupDefaults.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/LocalHttpServer.h"
#include "tests/wine/ModalActions.h"
#include "tests/wine/WineSupport.h"
#include "win32/Win32FileFind.h"
#include "win32/Win32FileRemoval.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32Registry.h"
#include "win32/Win32WebDownload.h"

namespace nx::test {
namespace {

// Drives the settings window in-process against the prefix's registry and a test world's folder.
// The constructor writes the setup defaults and overrides some settings. It builds a
// SettingsContext whose callbacks record status clears and help topics, choose no folder and start
// no installer. Open must be called after any extra registry writes, since the window reads them
// when built. Each modal dialog is answered by queuing DismissNextDialog before the action that
// raises it; LastDismissedText then gives its text. The fixed clock keeps day counts stable.
class SettingsWindowTest : public testing::Test {
protected:
  SettingsWindowTest() {
    // The last update check is 2.25 days before the fixed time, which the window shows as "Days
    // since last check: 2".
    key = WriteSetupDefaults(registry);
    // "CU" against the available drives C, T and U shows C and U checked and T unchecked.
    key->WriteString("ScanDrives", "CU");
    WriteBool(*key, "Logg", true);
    WriteBool(*key, "LoggDeleted", false);
    WriteBool(*key, "LoggScans", true);
    WriteDateTime(*key, "LastUpdateCheck", clock.now - 2.25);
    context.clearStatus = [this] { statusCleared = true; };
    context.openAdvanced = [] {};
    context.showHelp = [this](const std::string& topic) { helpTopics.push_back(topic); };
    context.askFolder = [](HWND, const std::string&) { return std::optional<std::string>(); };
    context.startInstaller = [](const std::string&) { return false; };
    context.endProgram = [] {};
  }

  void Open() {
    form = std::make_unique<TfrmSettings>(context);
    form->Show();
  }
  // Gives "(missing)" when no text value can be read, which is also the case for a value stored as
  // a number.
  std::string Stored(const char* name) { return key->ReadString(name).value_or("(missing)"); }
  std::vector<std::string> Drives() const {
    std::vector<std::string> drives;
    for (const TreeRow& row : form->clAppScanDrives->Rows()) drives.push_back(row.caption + (row.checked ? "+" : "-"));
    return drives;
  }

  // world and registry are declared before context, which is initialized from them in declaration
  // order.
  std::unique_ptr<TestWorld> world = MakeTestWorld();
  Win32Registry registry;
  Win32FileSystem files;
  Win32FileFinder finder;
  Win32FileRemoval removal;
  Win32WebDownload web;
  FixedClock clock{At(2026, 6, 1, 10)};
  std::unique_ptr<RegistryKey> key;
  SettingsContext context{
      registry,        files,     finder,         removal, world->guard(), web, clock, world->folder(), world->folder() + "Neatrix.exe",
      world->folder(), "English", {'C', 'T', 'U'}};
  bool statusCleared = false;
  std::vector<std::string> helpTopics;
  std::unique_ptr<TfrmSettings> form;
};

TEST_F(SettingsWindowTest, OpeningShowsTheStoredValuesUnderTheirRules) {
  // An empty backup folder with backups on disables the folder box and the Browse button and shows
  // a size of 0 b.
  key->WriteString("BackupDir", "");
  WriteBool(*key, "Backup", true);
  Open();
  EXPECT_TRUE(form->cbAppEnableLogg->Checked());
  EXPECT_FALSE(form->cbAppLoggDeleted->Checked());
  EXPECT_TRUE(form->cbAppLoggDeleted->Enabled());
  EXPECT_TRUE(form->cbAppLoggScans->Checked());
  EXPECT_EQ(Drives(), (std::vector<std::string>{"C:\\+", "T:\\-", "U:\\+"}));
  EXPECT_FALSE(form->edBackupdir->Enabled());
  EXPECT_FALSE(form->btnBrowsBackupdir->Enabled());
  EXPECT_TRUE(form->btnEmptyBackup->Enabled());
  EXPECT_EQ(form->lblBackupdir->GetText(), "The backup folder currently contains 0 b.");
  EXPECT_TRUE(form->rbAppEnglish->Checked());
  EXPECT_EQ(form->lblConnect->GetText(), "Days since last check: 2");
  EXPECT_TRUE(statusCleared);
  EXPECT_FALSE(form->Modified());
}

TEST_F(SettingsWindowTest, EnableLogRulesTheTwoLogOptions) {
  WriteBool(*key, "LoggDeleted", true);
  Open();
  // Unchecking clears and disables both options. Checking again brings LoggDeleted back from the
  // stored setting, but LoggScans stays unchecked.
  ClickNow(*form->cbAppEnableLogg);
  EXPECT_FALSE(form->cbAppLoggScans->Checked() || form->cbAppLoggDeleted->Checked());
  EXPECT_FALSE(form->cbAppLoggScans->Enabled() || form->cbAppLoggDeleted->Enabled());
  ClickNow(*form->cbAppEnableLogg);
  EXPECT_TRUE(form->cbAppLoggDeleted->Checked());
  EXPECT_FALSE(form->cbAppLoggScans->Checked());
  EXPECT_TRUE(form->cbAppLoggScans->Enabled() && form->cbAppLoggDeleted->Enabled());
  EXPECT_TRUE(form->Modified());
}

TEST_F(SettingsWindowTest, ApplySavesWhatTheWindowShowsAndAsksForARestartAfterALanguageChange) {
  Open();
  // Rows 0 and 2 are C and U; T is already unchecked, so the stored ScanDrives becomes empty.
  form->clAppScanDrives->SetChecked({0}, false);
  form->clAppScanDrives->SetChecked({2}, false);
  ClickNow(*form->rbAppSwedish);
  EXPECT_TRUE(form->Modified());
  // Each Apply raises two message dialogs, answered in advance. In both passes the last one is the
  // restart request, and Apply leaves the window unmodified.
  for (int pass = 0; pass < 2; ++pass) {
    DismissNextDialog("Message", 1);
    DismissNextDialog("Message", 1);
    form->btnApplyClick();
    EXPECT_EQ(LastDismissedText(), Text(Str::SettingsRestart)) << pass;
    EXPECT_FALSE(form->Modified());
  }
  EXPECT_EQ(Stored("ScanDrives"), "");
  EXPECT_EQ(Stored("Language"), "Swedish");
  // LoggScans is stored as an integer, so reading it as text finds nothing.
  EXPECT_EQ(Stored("LoggScans"), "(missing)");  // a number, not a text
  EXPECT_EQ(key->ReadInteger("LoggScans"), 1);
}

TEST_F(SettingsWindowTest, LeavingTheFolderBoxWarnsOfAMissingFolderAndEndsItWithABackslash) {
  Open();
  struct Case {
    std::string typed, shown;
    bool warned;
  };
  // here is the world's folder without its trailing backslash. The cases expect a backslash to be
  // added once, a missing folder to warn and still get a backslash, and an empty box to stay empty
  // without a warning.
  const std::string here = world->folder().substr(0, world->folder().size() - 1);
  for (const Case& c : {Case{here, here + "\\", false}, Case{here + "\\", here + "\\", false},
                        Case{here + "\\missing", here + "\\missing\\", true}, Case{"", "", false}}) {
    form->edBackupdir->SetText(c.typed);
    // A dialog is queued only when a warning is expected.
    if (c.warned) DismissNextDialog("Message", 1);
    form->edBackupdir->onExit();
    EXPECT_EQ(form->edBackupdir->GetText(), c.shown);
    if (c.warned) {
      EXPECT_EQ(LastDismissedText(), "The specified directory does not exists!");
    }
  }
}

// The backup folder may be one the user keeps other things in: only what the
// program wrote there goes, by name and by content.
TEST_F(SettingsWindowTest, DeleteRemovesOnlyTheProgramsOwnBackupFiles) {
  const std::string backup = world->folder() + "Backup\\";
  const std::string header = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\X]\r\n";
  MakeFolder(backup);
  MakeFolder(backup + "Sub");
  // The program's three files: this one of 1200 bytes, the Run(Tool).reg file and the read-only
  // Reg_Backup_2.reg. The count of 3 in the question comes from these.
  MakeFile(backup + "Reg_Backup_1.reg", header + std::string(1200 - header.size(), 'r'));
  MakeFile(backup + "-Software-Microsoft-Windows-Currentversion-Run(Tool).reg", header);
  MakeFile(backup + "Reg_Backup_2.reg", header, FILE_ATTRIBUTE_READONLY);  // cannot go
  // The user's own: a document, a registry file, a backup's name on a letter,
  // and whatever lies in a sub-folder.
  MakeFile(backup + "letter.doc", std::string(30, 'd'));
  MakeFile(backup + "mine.reg", header);
  MakeFile(backup + "Reg_Backup_3.reg", "Dear all,");
  MakeFile(backup + "Sub\\Reg_Backup_1.reg", header);
  key->WriteString("BackupDir", backup);
  Open();
  form->edBackupdir->SetText(world->folder());  // not where Delete... looks
  const std::vector<std::string> kept{"letter.doc", "mine.reg", "Reg_Backup_3.reg", "Sub\\Reg_Backup_1.reg"};

  // Answer 2 refuses, answer 0 closes the dialog without choosing, and answer 1 accepts. Only the
  // accepted run deletes anything.
  DismissNextDialog("Delete?", 2);
  ClickNow(*form->btnEmptyBackup);
  EXPECT_EQ(LastDismissedText(), "Backup files of Neatrix! in " + backup +
                                     ": 3.\r\nDelete them for good? Other files in the folder are left alone.");
  EXPECT_TRUE(Exists(backup + "Reg_Backup_1.reg"));
  DismissNextDialog("Delete?", 0);  // closed without an answer
  ClickNow(*form->btnEmptyBackup);
  EXPECT_TRUE(Exists(backup + "Reg_Backup_1.reg"));

  DismissNextDialog("Delete?", 1);
  DismissNextDialog("Message", 1);
  ClickNow(*form->btnEmptyBackup);
  EXPECT_EQ(LastDismissedText(), "Backup files that could not be deleted: 1.");
  EXPECT_FALSE(Exists(backup + "Reg_Backup_1.reg"));
  EXPECT_FALSE(Exists(backup + "-Software-Microsoft-Windows-Currentversion-Run(Tool).reg"));
  EXPECT_TRUE(Exists(backup + "Reg_Backup_2.reg"));
  for (const std::string& file : kept) EXPECT_TRUE(Exists(backup + file)) << file;
  // Left behind: letter.doc (30 bytes), three files holding the 44-byte header (mine.reg, the
  // read-only Reg_Backup_2.reg and Sub\Reg_Backup_1.reg) and the 9-byte letter. That is 30 + 132 +
  // 9 = 171 bytes, so the size shown counts the sub-folder too.
  EXPECT_EQ(
      form->lblBackupdir->GetText(),
      FormatText(Text(Str::SettingsBackupSize), {FormatSize(static_cast<std::int64_t>(30 + 3 * header.size() + 9))}));

  // Nothing of the program's left: said so, and nothing asked.
  SetFileAttributesW(Long(backup + "Reg_Backup_2.reg").c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_TRUE(DeleteFileW(Long(backup + "Reg_Backup_2.reg").c_str()));
  DismissNextDialog("Message", 1);
  ClickNow(*form->btnEmptyBackup);
  EXPECT_EQ(LastDismissedText(), "There are no backup files of Neatrix! in " + backup + ", so nothing is deleted.");
  for (const std::string& file : kept) EXPECT_TRUE(Exists(backup + file)) << file;
}

TEST_F(SettingsWindowTest, ClosingWithChangesAsksAndNoKeepsTheWindowOpen) {
  Open();
  ClickNow(*form->cbAppShowHints);
  // Answer 2 refuses the question on closing: the window stays visible and keeps its change.
  // Answer 1 then closes it.
  DismissNextDialog("Verify", 2);
  form->Close();
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  EXPECT_TRUE(form->Modified());
  EXPECT_NE(form->cbAppShowHints->Checked(), true);
  DismissNextDialog("Verify", 1);
  form->Close();
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
  EXPECT_EQ(key->ReadInteger("ShowHints"), 1);
}

TEST_F(SettingsWindowTest, LoadDefaultShowsTheDefaultsForApply) {
  Open();
  // Accepting the question loads the defaults into the controls only. Logging is off and LoggScans
  // is disabled, and the window stays modified until Apply.
  DismissNextDialog("Verify", 1);
  ClickNow(*form->btnDefault);
  EXPECT_FALSE(form->cbAppEnableLogg->Checked());
  EXPECT_FALSE(form->cbAppLoggScans->Enabled());
  EXPECT_TRUE(form->Modified());
}

TEST_F(SettingsWindowTest, ShowHintsTakesEffectAtOnceOnControlsWithAHint) {
  Open();
  // Toggling Show hints flips the hint on a control that has one; the Apply button has none, so it
  // stays off.
  const bool before = form->cbCheckUpdate->showHint;
  ClickNow(*form->cbAppShowHints);
  EXPECT_NE(form->cbCheckUpdate->showHint, before);
  EXPECT_FALSE(form->btnApply->showHint);
}

TEST_F(SettingsWindowTest, TheUpdateCheckWithoutAServerShowsTheFailureAndTheDayCount) {
  std::string nobody;
  {
    // The server is destroyed at the end of this block, so its address is one where nothing
    // answers.
    LocalHttpServer gone;
    nobody = "http://" + gone.Address("/");
  }
  key->WriteString("UpdateBaseUrl", nobody);
  Open();
  // The first dialog is the update check question, the second the failure message. The day count
  // stays at 2 because the check failed.
  DismissNextDialog(Text(Str::UpdateCheckCaption), 1);
  DismissNextDialog("Message", 1);
  ClickNow(*form->cbCheckUpdate);
  EXPECT_EQ(LastDismissedText(), Text(Str::UpdateCheckFailed));
  EXPECT_TRUE(form->cbCheckUpdate->Enabled());
  EXPECT_EQ(form->lblConnect->GetText(), "Days since last check: 2");
}

TEST_F(SettingsWindowTest, WhatsThisNamesTheTopicOfTheControlUnderTheMouse) {
  Open();
  for (auto [control, topic] :
       std::vector<std::pair<gui::Control*, std::string>>{{form->cbAppLoggScans.get(), "Log"},
                                                          {form->edBackupdir.get(), "Backup"},
                                                          {form->clAppScanDrives.get(), "Drives"},
                                                          {form->imgSwe.get(), "Language"},
                                                          {form->lblConnect.get(), "update"},
                                                          {form.get(), ""}}) {
    // A mouse move at client point (2, 2) on each control makes it the control under the mouse
    // when whatsThis is shown. The form itself gives an empty topic.
    SendMessageW(control->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    form->whatsThis.Show();
  }
  EXPECT_EQ(helpTopics, (std::vector<std::string>{"Log", "Backup", "Drives", "Language", "update", ""}));
}

}  // namespace
}  // namespace nx::test
