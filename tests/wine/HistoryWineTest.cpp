// The History section through the main window, in-process: its rows from a
// plugin folder on a fixture drive, the descriptions, and Clear of plugin
// and built-in rows against the real registry and a stand-in Recent folder.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/NxMain.h"
#include "app/SessionForms.h"
#include "app/uPluginEditor.h"
#include "cleaners/internet/HistorySection.h"
#include "core/TextUtil.h"
#include "services/RegistryFunctions.h"
#include "tests/support/SetupDefaults.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/WineFileTools.h"
#include "tests/wine/WineSupport.h"
#include "win32/SystemFolders.h"
#include "win32/Win32ProgramRunner.h"
#include "win32/Win32UrlHistory.h"

namespace nx::test {
namespace {

constexpr RootKey kUser = RootKey::CurrentUser;
const std::string kShellFolders = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const std::string kPaintKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Applets\\Paint\\Recent File List\\";
const std::string kTypedUrls = "\\SOFTWARE\\Microsoft\\Internet Explorer\\TypedURLs";

class HistoryWineTest : public testing::Test {
protected:
  // Sets up, in order: setup defaults, a plugin folder holding a malformed bad.npf and a copy of
  // the shipped Paint plugin, and a Recent folder with a visible file, a hidden file and a file in
  // a subfolder. It then points the user's Recent shell folder at that folder and seeds one Paint
  // and one typed-URL value. The window is built last, once the registry holds everything the rows
  // are read from.
  HistoryWineTest() {
    WriteSetupDefaults(world->registry());
    MakeFolder(f + "Plugins");
    // Has only a header and two lines; the rows test shows it adds no row, so a broken plugin is
    // skipped rather than ending the listing.
    MakeFile(f + "Plugins\\bad.npf", "[neatrix! pluginfile]\r\nw\r\nBad\r\n");
    CopyFileW(Long(ProgramsFolder() + "Plugins\\WindowsPaint.npf").c_str(), Long(f + "Plugins\\Paint.npf").c_str(),
              FALSE);
    MakeFolder(f + "Recent");
    MakeFolder(f + "Recent\\Sub");
    MakeFile(f + "Recent\\report.lnk", "x");
    MakeFile(f + "Recent\\hidden.lnk", "x", FILE_ATTRIBUTE_HIDDEN);
    MakeFile(f + "Recent\\Sub\\kept.lnk", "x");
    // Saved before the Recent value is overwritten, so the destructor can restore the machine's
    // real value.
    oldRecent = ReadValue(registry, kUser, kShellFolders, "Recent");
    // Redirects the built-in "Recent documents" row to the fixture folder, so clearing it deletes
    // the fixture's shortcuts and not the user's.
    WriteTextValue(registry, kUser, kShellFolders, "Recent", f + "Recent", true, true);
    WriteTextValue(registry, kUser, kPaintKey, "File1", "C:\\picture.bmp", true, true);
    WriteTextValue(registry, kUser, kTypedUrls, "url1", "http://example.org/", true, true);

    context = std::make_unique<MainContext>(MainContext{registry, world->files(), world->codec(), clock,
                                                        Formats("yyyy-MM-dd", "HH:mm:ss"), world->folder(), {}});
    form = std::make_unique<TfrmMain>(*context);
    form->Show();
    form->UseSessionForms(forms);
    // Without this the Clear writes no "deleted successfully" lines and the log assertions find an
    // empty file.
    form->Settings().LoggDeleted = true;
    // Binds the History section to these tools, so its plugin rows come from the fixture's Plugins
    // folder.
    form->SetOperations(SectionCode::HI, HistoryOperations(tools));
  }
  ~HistoryWineTest() override {
    // oldRecent holds a string only if the value existed as text before the test. Otherwise the
    // value the test wrote is removed rather than left pointing at a fixture.
    if (const std::string* old = std::get_if<std::string>(&oldRecent))
      WriteTextValue(registry, kUser, kShellFolders, "Recent", *old, true, true);
    else
      DeleteValue(registry, kUser, kShellFolders, "Recent");
    // Removes the whole Paint applet key, not just File1, since the test created it under the real
    // user hive.
    registry.DeleteKeyTree(kUser, "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Applets\\Paint");
    DeleteValue(registry, kUser, kTypedUrls, "url1");
  }

  // Copies the shown rows, checks the given indexes and shows the copy again; rows not named keep
  // the check they already had.
  void Tick(std::initializer_list<size_t> rows) {
    ResultRows shown = form->clbMain->Rows();
    for (size_t row : rows) shown[row].checked = true;
    form->ShowRows(shown);
  }
  // SendMessageW runs the click handler to completion before returning, so assertions after
  // Clear() see the finished result.
  void Clear() { SendMessageW(form->btnAction[2]->Handle(), BM_CLICK, 0, 0); }
  // The file name carries the fixed clock's date; a missing log reads as the empty string.
  std::string LogText() {
    return world->ReadFile(world->folder() + "Loggs\\Logg2004-05-12.txt").value_or("");
  }

  // Members are built in declaration order: registry needs world, and tools needs plugins and
  // urlHistory, so this order must be kept.
  std::unique_ptr<TestWorld> world = MakeTestWorld();
  Registry& registry = world->registry();
  // Fixture drive T; the locked and UTF-16 tests list "T" in ScanDriveLetters so plugin targets
  // there are found.
  std::string f = FreshFixture('T');
  RegistryData oldRecent;
  // Fixed so log lines always carry 2004-05-12 14:03:11.
  FixedClock clock{At(2004, 5, 12, 14, 3, 11)};
  WineFileTools wine{Formats("yyyy-MM-dd", "HH:mm:ss")};
  PluginTools plugins{registry,   wine.finder, wine.removal, wine.files,
                      wine.codec, {"C:\\windows", "C:\\windows\\system32", {}, {}, {}, {}, {}}, wine.guard};
  Win32UrlHistory urlHistory;
  HistorySectionTools tools{plugins, urlHistory, f + "Plugins\\"};
  std::unique_ptr<MainContext> context;
  std::unique_ptr<TfrmMain> form;
  SessionForms forms;
};

TEST_F(HistoryWineTest, RowsFromThePluginFolderAndTheTwoBuiltIns) {
  form->ChooseSection(SectionCode::HI);
  std::vector<std::string> captions;
  // A "+" marks a checked row; the expected list has none, so no row starts checked. Plugin rows
  // come before the two built-ins.
  for (const ResultRow& row : form->clbMain->Rows()) captions.push_back(row.caption + (row.checked ? "+" : ""));
  EXPECT_EQ(captions, (std::vector<std::string>{"Microsoft Paint", "Internet explorer",
                                                "Start menu - Recent documents"}));
  EXPECT_EQ(form->btnAction[2]->GetText(), "Clear...");
  EXPECT_FALSE(form->btnAction[3]->Visible());
  // Index 2 is the Recent documents row; its description says the document files themselves stay.
  form->clbMain->Select({2});
  EXPECT_EQ(form->memDetails->GetText(),
            "Clear the recently used documents from the start menu.\r\nThe document files will not be removed.");
  form->clbMain->Select({0});
  EXPECT_EQ(form->memDetails->GetText(), "Clear the history from Microsoft Paint");
}

TEST_F(HistoryWineTest, ClearWipesTheTickedRowsOnlyAndLogsEach) {
  form->ChooseSection(SectionCode::HI);
  // With nothing ticked, Clear changes nothing and writes no log.
  Clear();
  EXPECT_EQ(LogText(), "");
  EXPECT_TRUE(Exists(f + "Recent\\report.lnk"));
  EXPECT_EQ(ReadValue(registry, kUser, kPaintKey, "File1"), RegistryData(std::string("C:\\picture.bmp")));

  // Ticks Paint and Recent, leaving Internet explorer (row 1) unticked so its typed URL must
  // survive.
  Tick({0, 2});
  Clear();
  // The Paint value is left in place with empty text, not deleted.
  EXPECT_EQ(ReadValue(registry, kUser, kPaintKey, "File1"), RegistryData(std::string()));
  EXPECT_FALSE(Exists(f + "Recent\\report.lnk"));
  // Hidden shortcuts go too, but the Sub subfolder is not descended into.
  EXPECT_FALSE(Exists(f + "Recent\\hidden.lnk"));
  EXPECT_TRUE(Exists(f + "Recent\\Sub\\kept.lnk"));
  EXPECT_TRUE(ValueExists(registry, kUser, kTypedUrls, "url1"));
  // One log line per cleared row, in row order.
  EXPECT_TRUE(LogText().ends_with(
      "\r\n2004-05-12 14:03:11     The Microsoft Paint history were deleted successfully!\r\n"
      "2004-05-12 14:03:11     The Start menu - Recent documents history were deleted successfully!\r\n"))
      << LogText();
  // Ticks survive a Clear.
  EXPECT_TRUE(form->clbMain->Rows()[0].checked);
  EXPECT_TRUE(form->Idle());
}

// Wine's URL history object declines to clear; the typed addresses go all
// the same and the Clear ends normally.
TEST_F(HistoryWineTest, TypedAddressesGoEvenWhenTheUrlHistoryDeclines) {
  form->ChooseSection(SectionCode::HI);
  Tick({1});
  Clear();
  EXPECT_FALSE(ValueExists(registry, kUser, kTypedUrls, "url1"));
  EXPECT_NE(LogText().find("The Internet explorer history were deleted successfully!"), std::string::npos);
  EXPECT_TRUE(form->Idle());
}

// With "Backup" on the typed addresses go only after one backup of them all,
// which the registry editor imports; without a backup they stay, and the
// user is told.
TEST_F(HistoryWineTest, TypedAddressesAreBackedUpFirst) {
  // A second value checks that the single backup covers every typed address, not just one.
  WriteTextValue(registry, kUser, kTypedUrls, "url2", "http://example.org/two", true, true);
  form->Settings().Backup = true;
  // A backup folder that does not exist makes the backup fail, so nothing may be removed.
  form->Settings().BackupDir = world->folder() + "Missing\\";
  form->ChooseSection(SectionCode::HI);
  Tick({1});
  // Arms the next "Message" dialog to be dismissed with button 1, so the modal box does not block
  // the test.
  DismissNextDialog("Message", 1);
  Clear();
  EXPECT_EQ(LastDismissedText(), "These were left where they were:\r\nHKEY_CURRENT_USER" + kTypedUrls + ": " +
                                     Text(Str::RegistryNotChanged));
  EXPECT_TRUE(ValueExists(registry, kUser, kTypedUrls, "url1"));
  EXPECT_TRUE(ValueExists(registry, kUser, kTypedUrls, "url2"));

  // With an existing folder, the same Clear now backs up and then removes both values.
  form->Settings().BackupDir = world->folder();
  Clear();
  EXPECT_FALSE(ValueExists(registry, kUser, kTypedUrls, "url1"));
  EXPECT_FALSE(ValueExists(registry, kUser, kTypedUrls, "url2"));
  Win32ProgramRunner runner;
  // Runs regedit with /s to import the backup silently; the restored values prove the backup held
  // both.
  ASSERT_TRUE(runner.RunAndWait(WindowsDir() + "\\regedit.exe", "/s \"" + world->folder() + "Reg_Backup_1.reg\""));
  EXPECT_EQ(ReadValue(registry, kUser, kTypedUrls, "url1"), RegistryData(std::string("http://example.org/")));
  EXPECT_EQ(ReadValue(registry, kUser, kTypedUrls, "url2"), RegistryData(std::string("http://example.org/two")));
  // The destructor removes only url1.
  DeleteValue(registry, kUser, kTypedUrls, "url2");
}

// A text-in-file target another program holds open ends the Clear at its
// row with a message; the rows before it are done, the ones after are not.
TEST_F(HistoryWineTest, AFileThatCannotBeRewrittenStopsTheClearAtItsRow) {
  MakeFile(f + "HistoryLocked.ini", "Dir1=x\r\n");
  WritePluginFile(wine.files, wine.codec, f + "Plugins\\Locked.npf",
                  {"Locked", "D", "HistoryLocked.ini", "Dir1=", "DEL", "TEXTINFILE"});
  // The Locked plugin's target is searched for on drive T.
  form->Settings().ScanDriveLetters = {"T"};
  form->ChooseSection(SectionCode::HI);
  const ResultRows rows = form->clbMain->Rows();
  // Four rows: both plugins plus the two built-ins.
  ASSERT_EQ(rows.size(), 4u);
  // The order of the two plugin rows is not fixed, so the test records whether Paint runs before
  // or after the locked row.
  const bool paintFirst = rows[0].caption == "Microsoft Paint";
  Tick({0, 1, 3});
  // Share mode 0 keeps any other open of the file from succeeding until CloseHandle.
  HANDLE lock = CreateFileW(Long(f + "HistoryLocked.ini").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DismissNextDialog("Message", 1);
  Clear();
  CloseHandle(lock);
  EXPECT_EQ(LastDismissedText(), "The file " + f + "HistoryLocked.ini could not be opened. It was left as it was.");
  // Paint is cleared only if its row came before the locked one.
  EXPECT_EQ(ReadValue(registry, kUser, kPaintKey, "File1"),
            RegistryData(std::string(paintFirst ? "" : "C:\\picture.bmp")));
  // Recent (row 3) comes after the locked row, so it is not cleared.
  EXPECT_TRUE(Exists(f + "Recent\\report.lnk"));
  EXPECT_EQ(world->ReadFile(f + "HistoryLocked.ini"), "Dir1=x\r\n");
  EXPECT_TRUE(form->Idle());
  EXPECT_FALSE(form->tbtnStop().Enabled());
}

// A file the plugin must not rewrite is named to the user, or in the log when
// nobody is there; the Clear goes on.
TEST_F(HistoryWineTest, AFileLeftAloneIsToldAndTheClearGoesOn) {
  // A UTF-16LE byte-order mark and "Dir1=" with embedded NULs; the length 12 is needed because the
  // literal contains NUL bytes.
  const std::string wide = f + "HistoryWide.ini", utf16 = std::string("\xFF\xFE" "D\0i\0r\0\x31\0=\0", 12);
  const std::string told = "The plugin \"Wide\" left these files as they were:\r\n" + wide +
                           ": it is UTF-16 text, which the plugin cannot change safely.";
  MakeFile(wide, utf16);
  WritePluginFile(wine.files, wine.codec, f + "Plugins\\Wide.npf",
                  {"Wide", "D", "HistoryWide.ini", "Dir1=", "DEL", "TEXTINFILE"});
  form->Settings().ScanDriveLetters = {"T"};
  form->ChooseSection(SectionCode::HI);
  const ResultRows rows = form->clbMain->Rows();
  ASSERT_EQ(rows.size(), 4u);
  // Picks the Wide row wherever it landed, plus Recent, to show the Clear continues past it.
  Tick({rows[0].caption == "Wide" ? 0u : 1u, 3});
  DismissNextDialog("Message", 1);
  Clear();
  EXPECT_EQ(LastDismissedText(), told);
  EXPECT_FALSE(Exists(f + "Recent\\report.lnk"));
  EXPECT_EQ(world->ReadFile(wide), utf16);
  EXPECT_TRUE(form->Idle());

  form->Settings().Logg = true;
  // A full scan with logging on and no user to answer: the same notice goes to the log as one line
  // instead of a dialog.
  form->Settings().FullScan = "0000000000011";
  form->FullScanClick(true);
  EXPECT_NE(LogText().find("     Automatic scan: " + OneLine(told) + "\r\n"), std::string::npos) << LogText();
  EXPECT_EQ(world->ReadFile(wide), utf16);
}

// A plugin file that cannot be read leaves no table behind, so entering the
// section again reads the folder again.
TEST_F(HistoryWineTest, AnUnreadablePluginFileShowsTheUnexpectedErrorMessage) {
  // Locks the Paint plugin so reading the folder fails while the section is entered.
  HANDLE lock = CreateFileW(Long(f + "Plugins\\Paint.npf").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DismissNextDialog("Message", 1);
  form->ChooseSection(SectionCode::HI);
  CloseHandle(lock);
  EXPECT_EQ(LastDismissedText(), "An unexpected error occurred. Please restart Neatrix! and try again.");
  EXPECT_TRUE(form->clbMain->Rows().empty());
  // Nothing is kept from the failed read, which is why the next entry reads the folder again.
  EXPECT_TRUE(form->Results().hi.names.empty());
  form->ChooseSection(SectionCode::HI);
  EXPECT_EQ(form->clbMain->Rows().size(), 3u);
}

TEST_F(HistoryWineTest, ThePluginEditorClosingReadsTheFolderAgain) {
  form->ChooseSection(SectionCode::HI);
  // Added after the first entry; the next entry still shows 3 rows, so the table already read is
  // reused.
  CopyFileW(Long(ProgramsFolder() + "Plugins\\WindowsWordpad.npf").c_str(),
            Long(f + "Plugins\\Wordpad.npf").c_str(), FALSE);
  form->ChooseSection(SectionCode::HI);
  EXPECT_EQ(form->clbMain->Rows().size(), 3u);
  TfrmPluginEditor editor(*form, tools.plugins, tools.pluginFolder, *forms.frmInformation);
  form->openPluginEditor = [&editor] { editor.ShowModal(); };
  // Posted before ShowModal so the editor's modal loop closes at once when it starts.
  PostMessageW(editor.Handle(), WM_CLOSE, 0, 0);
  form->pmnuCache.onCommand(form->MenuId(PopupItem::PluginEditor));
  // Closing the editor reread the folder and picked up Wordpad, and the section stayed on History.
  EXPECT_EQ(form->clbMain->Rows().size(), 4u);
  EXPECT_EQ(form->CurrentSection(), SectionCode::HI);
}

}  // namespace
}  // namespace nx::test
