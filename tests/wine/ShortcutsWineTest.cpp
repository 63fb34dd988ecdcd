// The Shortcuts section on a fixture drive, with shortcuts made by the real
// shell link object.
#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "cleaners/files/ShortcutSection.h"
#include "services/ShellLink.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/WineFileTools.h"
#include "tests/wine/WineSupport.h"
#include "win32/WideText.h"
#include "win32/Win32ShellLinks.h"

namespace nx::test {
namespace {

// Test bed for the Shortcuts section on a fresh fixture drive, with scanning limited to drive T.
// wine is declared before tools, so the reference is bound after the object exists.
struct Bed {
  std::unique_ptr<WineFileTools> wine = std::make_unique<WineFileTools>(Formats("yyyy-MM-dd", "HH:mm:ss"));
  FileSectionTools& tools = wine->tools;
  Win32ShellLinks links;
  ScriptedHost host;
  std::string f = FreshFixture('T');

  Bed() { host.settings.ScanDriveLetters = {"T"}; }

  void Link(const std::string& name, const std::string& target) {
    // ASSERT in a void helper returns only from the helper, so the calling test goes on after a
    // failed link.
    ASSERT_TRUE(WriteShortcutTarget(links, f + name, target)) << name;
  }

  // Rows below our folder: "name|target".
  std::vector<std::string> Ours() const {
    // Rows are made relative to the fixture folder and sorted, so scan order and other drives'
    // entries do not affect comparisons.
    std::vector<std::string> rows;
    const ShortcutResults& sc = host.results.sc;
    for (size_t i = 0; i < sc.captions.size(); ++i)
      if (sc.captions[i].starts_with(f)) rows.push_back(sc.captions[i].substr(f.size()) + "|" + sc.erroneousPaths[i]);
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  void CheckOnly(const std::string& name) {
    ShortcutResults& sc = host.results.sc;
    // Checks exactly one row by caption, then shows the section again so the displayed rows pick
    // up the new checks.
    for (size_t i = 0; i < sc.captions.size(); ++i) sc.checks[i] = sc.captions[i] == f + name ? "1" : "0";
    host.Show(SectionCode::SC);
  }
};

// A shortcut to "My Computer", which is no file-system path.
void LinkToComputer(const std::string& file) {
  // Makes a shortcut whose target is an item ID list with no file-system path. COM is started and
  // stopped within the call, so each call is self-contained.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IShellLinkW* link = nullptr;
  ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                         reinterpret_cast<void**>(&link))));
  PIDLIST_ABSOLUTE computer = nullptr;
  SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer);
  link->SetIDList(computer);
  IPersistFile* persist = nullptr;
  link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist));
  EXPECT_TRUE(SUCCEEDED(persist->Save(Widen(file).c_str(), TRUE)));
  persist->Release();
  link->Release();
  CoTaskMemFree(computer);
  CoUninitialize();
}

TEST(ShortcutsWine, ScanListsWhatPointsNowhere) {
  Bed bed;
  const std::string& f = bed.f;
  // Links to an existing file, an existing folder, an uppercase A: path and a %SystemRoot% path
  // are expected to be left out of the results.
  MakeFile(f + "app.exe", "x");
  MakeFolder(f + "Dir");
  bed.Link("file.lnk", f + "app.exe");
  bed.Link("folder.lnk", f + "Dir");
  bed.Link("missing.lnk", f + "gone.exe");
  bed.Link("floppy.lnk", "A:\\setup.exe");
  bed.Link("lower floppy.lnk", "a:\\setup.exe");
  bed.Link("system.lnk", "%SystemRoot%\\gone.exe");
  MakeFolder(f + "Sub");
  bed.Link("Sub\\deep.lnk", f + "Sub\\gone.exe");
  LinkToComputer(f + "computer.lnk");
  MakeFile(f + "corrupt.lnk", "L\0\0\0 not a shortcut at all");
  // A folder whose name ends in .lnk is not read as a shortcut.
  MakeFolder(f + "folder named.lnk");
  bed.host.settings.LoggScans = true;
  ShortcutScan(bed.host, bed.tools, bed.links);

  // Unreadable shortcuts and the ID-list shortcut are listed with an empty target, and the
  // lowercase floppy target is listed as written.
  EXPECT_EQ(bed.Ours(), (std::vector<std::string>{"Sub\\deep.lnk|" + f + "Sub\\gone.exe", "computer.lnk|",
                                                  "corrupt.lnk|", "lower floppy.lnk|a:\\setup.exe",
                                                  "missing.lnk|" + f + "gone.exe"}));
  const ShortcutResults& sc = bed.host.results.sc;
  size_t missing = std::find(sc.captions.begin(), sc.captions.end(), f + "missing.lnk") - sc.captions.begin();
  ASSERT_LT(missing, sc.captions.size());
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExW(Widen(f + "missing.lnk").c_str(), GetFileExInfoStandard, &data);
  // The size column shows the low word of the shortcut file's own size.
  EXPECT_EQ(sc.sizes[missing], std::to_string(data.nFileSizeLow));
  EXPECT_EQ(sc.checks[missing], "0");
  EXPECT_EQ(bed.host.status[0].front(), "Searching for shortcuts. Please wait...");
  ASSERT_EQ(bed.host.log.size(), 3u);
  EXPECT_EQ(bed.host.log[0], "Scan for shortcuts started.");
  // Only the text before "(" is compared; it must give the row count.
  EXPECT_EQ(bed.host.log[2].substr(0, bed.host.log[2].find('(')),
            std::to_string(sc.captions.size()) + " invalid shortcuts were found. ");
  EXPECT_EQ(bed.host.rows.size(), sc.captions.size());
}

TEST(ShortcutsWine, DeleteToTheRecycleBinOrForGood) {
  for (bool backup : {true, false}) {
    Bed bed;
    // The tick count makes the name unique, so the trash check cannot hit a file left by an
    // earlier run.
    std::string name = "gone-" + std::to_string(GetTickCount()) + (backup ? "-bin.lnk" : ".lnk");
    bed.Link(name, bed.f + "gone.exe");
    bed.Link("kept.lnk", bed.f + "gone.exe");
    ShortcutScan(bed.host, bed.tools, bed.links);
    bed.CheckOnly(name);
    bed.host.settings.Backup = backup;
    ShortcutDelete(bed.host, bed.tools);

    EXPECT_EQ(bed.host.messages.back(), "Message: The shortcuts were deleted successfully!");
    EXPECT_FALSE(Exists(bed.f + name));
    // With Backup on, the file ends up in Wine's trash folder; with Backup off, it is gone for
    // good.
    EXPECT_EQ(Exists("N:\\wine\\home\\.local\\share\\Trash\\files\\" + name), backup);
    EXPECT_EQ(bed.Ours(), std::vector<std::string>{"kept.lnk|" + bed.f + "gone.exe"});
    EXPECT_TRUE(std::none_of(bed.host.rows.begin(), bed.host.rows.end(), [](auto& row) { return row.checked; }));
  }
}

TEST(ShortcutsWine, ChangeRewritesTheShortcutAndKeepsTheRow) {
  Bed bed;
  MakeFolder(bed.f + "New");
  MakeFile(bed.f + "New\\app.exe", "x");
  TShellLink old{.LinkFile = bed.f + "old.lnk",
                 .ProgramFile = bed.f + "gone.exe",
                 .Arguments = "-x",
                 .WorkingDirectory = bed.f};
  ASSERT_TRUE(old.Write(bed.links));
  ShortcutScan(bed.host, bed.tools, bed.links);
  const ShortcutResults& sc = bed.host.results.sc;
  // The row is selected by its caption's index. states is cleared so the checks can see whether
  // the section was shown again.
  bed.host.selected = std::find(sc.captions.begin(), sc.captions.end(), bed.f + "old.lnk") - sc.captions.begin();
  bed.host.states.clear();

  bed.host.inputAnswers = {std::nullopt, bed.f + "gone.exe"};  // cancelled, then unchanged
  for (int i = 0; i < 2; ++i) ShortcutChangeTarget(bed.host, bed.links);
  // Both prompts start from the current target. A cancelled or unchanged answer rewrites nothing
  // and shows nothing again.
  EXPECT_EQ(bed.host.inputs, std::vector<std::string>(2, bed.f + "gone.exe"));
  EXPECT_EQ(bed.host.states, std::vector<std::string>{}) << "nothing shown anew";

  bed.host.inputAnswers = {bed.f + "New\\app.exe"};
  ShortcutChangeTarget(bed.host, bed.links);
  TShellLink now{.LinkFile = bed.f + "old.lnk"};
  now.Read(bed.links);
  EXPECT_EQ(now.ProgramFile, bed.f + "New\\app.exe");
  // The new working folder is the new target's folder with a trailing backslash, and the old
  // arguments are dropped.
  EXPECT_EQ(now.WorkingDirectory, bed.f + "New\\");
  EXPECT_EQ(now.Arguments, "");
  EXPECT_EQ(bed.Ours(), std::vector<std::string>{"old.lnk|" + bed.f + "New\\app.exe"}) << "the row stays";
  EXPECT_EQ(ColumnText(bed.host.rows[*bed.host.selected], 3), bed.f + "New\\app.exe");

  ShortcutScan(bed.host, bed.tools, bed.links);
  // The new target exists, so a fresh scan no longer lists the shortcut.
  EXPECT_TRUE(bed.Ours().empty()) << "a new scan drops it";
}

// Every cut of a real shortcut, and noise, through the real link object.
TEST(ShortcutsWine, BrokenShortcutFilesReadAsEmptyNeverCrash) {
  Bed bed;
  bed.Link("whole.lnk", bed.f + "gone.exe");
  std::string bytes;
  {
    HANDLE file = CreateFileW(Widen(bed.f + "whole.lnk").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    char buffer[4096];
    DWORD read = 0;
    ReadFile(file, buffer, sizeof buffer, &read, nullptr);
    CloseHandle(file);
    bytes.assign(buffer, read);
  }
  // The file must be longer than the 76-byte header of the shell link format, so the cuts pass
  // through both header and body.
  ASSERT_GT(bytes.size(), 76u);
  // Each read costs the link object's start-up, so every tenth cut.
  for (size_t length = 0; length < bytes.size(); length += 10) {
    MakeFile(bed.f + "cut.lnk", bytes.substr(0, length));
    std::string target = GetShortcutTarget(bed.links, bed.f + "cut.lnk");
    // A truncated file may still give the full target or read as empty; any other target is an
    // error.
    EXPECT_TRUE(target.empty() || target == bed.f + "gone.exe") << length << ": " << target;
    DeleteFileW(Widen(bed.f + "cut.lnk").c_str());
  }
  // A fixed seed makes the noise the same on every run.
  std::srand(12);
  for (int round = 0; round < 5; ++round) {
    std::string noise = bytes.substr(0, 20);  // a valid header, then noise
    for (int i = 0; i < 200; ++i) noise.push_back(static_cast<char>(std::rand()));
    MakeFile(bed.f + "noise.lnk", noise);
    // The result is ignored, since only the absence of a crash is checked here.
    GetShortcutTarget(bed.links, bed.f + "noise.lnk");
    DeleteFileW(Widen(bed.f + "noise.lnk").c_str());
  }
}

}  // namespace
}  // namespace nx::test
