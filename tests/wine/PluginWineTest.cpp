// Plugins on the real registry and on files of the test bed's drives: the
// eight standard plugins, file plugins, text-in-file plugins and the
// listing of a plugin folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "plugins/PluginTest.h"
#include "services/RegistryFunctions.h"
#include "services/Sweep.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/WineFileTools.h"
#include "tests/wine/WineSupport.h"
#include "win32/SystemFolders.h"
#include "win32/WideText.h"
#include "win32/Win32Registry.h"

namespace nx::test {
namespace {

using Names = std::vector<std::string>;

// The registry and the Wine tools are declared before tools, so they already exist when
// PluginTools is built from references to them.
struct Bed {
  std::unique_ptr<WineFileTools> wine = std::make_unique<WineFileTools>(Formats("yyyy-MM-dd", "HH:mm:ss"));
  Win32Registry registry;
  PluginTools tools{registry,    wine->finder, wine->removal, wine->files,
                    wine->codec, {"C:\\windows", "C:\\windows\\system32", {}, {}, {}, {}, {}}, wine->guard};
  ScriptedHost host;

  // Every call runs through a new PluginRun, so each run gathers the drives afresh.
  void Run(const PluginDefinition& plugin) { PluginRun(host, tools, {}).Run(plugin); }
};

std::string Read(const std::string& path) {
  // Files are read back through Win32FileSystem directly, not through the tools under test.
  return Win32FileSystem().ReadFile(path, SIZE_MAX).value_or("<missing>");
}

// Only file names directly in folder are returned, folders left out; folder must end in a
// backslash, the list is sorted so comparisons do not depend on the order of the search, and a
// missing folder gives an empty list.
Names FilesIn(const std::string& folder) {
  Names names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(Widen(folder + "*").c_str(), &data);
  for (BOOL more = find != INVALID_HANDLE_VALUE; more; more = FindNextFileW(find, &data))
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(Narrow(data.cFileName));
  if (find != INVALID_HANDLE_VALUE) FindClose(find);
  std::sort(names.begin(), names.end());
  return names;
}

// The shortest part of path under HKEY_CURRENT_USER that does not exist yet,
// so that a test removes all it made; empty when the whole key exists.
std::string FirstMissingKey(Registry& registry, const std::string& path) {
  // The search starts at index 1 to step over the leading backslash. For "\Software\A\B" with
  // \Software present and \Software\A missing, the first prefix checked is "\Software", the second
  // "\Software\A", which is returned.
  for (size_t slash = path.find('\\', 1); slash != std::string::npos; slash = path.find('\\', slash + 1))
    if (!KeyExists(registry, RootKey::CurrentUser, path.substr(0, slash))) return path.substr(0, slash);
  return KeyExists(registry, RootKey::CurrentUser, path) ? std::string() : path;
}

// Runs every registry plugin of the installed Plugins folder on a key it fills itself, then
// removes any part of that key the test created.
TEST(PluginWine, EachStandardPluginCleansItsRealKey) {
  Bed bed;
  const std::string folder = ProgramsFolder() + "Plugins\\";
  Names paths = ListPluginFiles(bed.wine->finder, folder, false);
  // The folder is expected to hold 12 plugin files, 8 of them registry plugins and 4 without a
  // line end after the end marker; both counts are checked at the end.
  ASSERT_EQ(paths.size(), 12u);
  int withoutLastLineEnd = 0, registryPlugins = 0;
  for (const std::string& path : paths) {
    withoutLastLineEnd += Read(path).ends_with("[END OF FILE]") ? 1 : 0;
    std::optional<PluginDefinition> plugin = ReadPluginDefinition(bed.wine->files, bed.wine->codec, path);
    ASSERT_TRUE(plugin) << path;
    if (plugin->type != "REG") continue;
    ++registryPlugins;
    EXPECT_EQ(plugin->values, "ALL") << path;
    // The root name before the first backslash is dropped, so "HKEY_CURRENT_USER\Software\X"
    // becomes "\Software\X"; the key is then always opened under HKEY_CURRENT_USER.
    const std::string keyPath = plugin->key.substr(plugin->key.find('\\'));
    const std::string made = FirstMissingKey(bed.registry, keyPath);
    auto key = bed.registry.OpenKey(RootKey::CurrentUser, keyPath, true);
    key->WriteString("a", "C:\\one.bmp");
    key->WriteString("MRUList", "a");
    bed.Run(*plugin);
    Names left;
    for (const RegistryValue& value : key->Values()) left.push_back(value.name + "=" + value.text);
    std::sort(left.begin(), left.end());
    // Overwriting plugins keep both values with empty text, while deleting plugins leave none.
    EXPECT_EQ(left, (plugin->action == "REW" ? Names{"MRUList=", "a="} : Names{})) << plugin->name;
    // An empty result means the whole key existed before, so nothing is deleted.
    if (!made.empty()) bed.registry.DeleteKeyTree(RootKey::CurrentUser, made);
  }
  EXPECT_EQ(withoutLastLineEnd, 4);
  EXPECT_EQ(registryPlugins, 8);
}

// A file under a fixture folder, its folders made on the way.
void MakeFileIn(const std::string& base, const std::string& relative) {
  for (size_t slash = relative.find('\\'); slash != std::string::npos; slash = relative.find('\\', slash + 1))
    if (!Exists(base + relative.substr(0, slash))) MakeFolder(base + relative.substr(0, slash));
  MakeFile(base + relative, "x");
}

// Each leftover plugin cleans its folder under a fixture standing in for the
// local application data, and nothing else of the profile around it.
TEST(PluginWine, EachStandardLeftoverPluginCleansItsFolderAndLeavesTheRestOfTheProfile) {
  // Files beside each plugin's target that must survive every plugin: a subfolder of CrashDumps, a
  // file named like the shader cache folder, files in WER folders other than report subfolders, a
  // thumbnail cache with another suffix or in a subfolder, and a dump of the same name outside the
  // profile's Local folder.
  const Names profile{"Local\\own.txt",
                      "Local\\CrashDumps\\Sub\\kept.dmp",
                      "Local\\D3DSCache.txt",
                      "Local\\Microsoft\\Windows\\WER\\ReportArchive\\readme.txt",
                      "Local\\Microsoft\\Windows\\WER\\Temp\\W1.tmp",
                      "Local\\Microsoft\\Windows\\Explorer\\ExplorerStartupLog.etl",
                      "Local\\Microsoft\\Windows\\Explorer\\thumbcache_old.db",
                      "Local\\Microsoft\\Windows\\Explorer\\Sub\\thumbcache_32.db",
                      "Documents\\app.exe.1.dmp"};
  struct Case {
    std::string plugin;
    Names removed;
  } cases[] = {
      {"WindowsCrashDumps.npf", {"Local\\CrashDumps\\app.exe.1.dmp", "Local\\CrashDumps\\game.exe.2.dmp"}},
      {"WindowsErrorReports.npf",
       {"Local\\Microsoft\\Windows\\WER\\ReportArchive\\AppCrash_a\\Report.wer",
        "Local\\Microsoft\\Windows\\WER\\ReportArchive\\AppHang_b\\Report.wer",
        "Local\\Microsoft\\Windows\\WER\\ReportQueue\\Critical_c\\Report.wer",
        "Local\\Microsoft\\Windows\\WER\\ReportQueue\\Critical_c\\memory.hdmp"}},
      {"WindowsShaderCache.npf",
       {"Local\\D3DSCache\\lock", "Local\\D3DSCache\\1a2b\\shaders.idx", "Local\\D3DSCache\\1a2b\\shaders.val"}},
      {"WindowsThumbnailCache.npf",
       {"Local\\Microsoft\\Windows\\Explorer\\thumbcache_256.db",
        "Local\\Microsoft\\Windows\\Explorer\\thumbcache_idx.db",
        "Local\\Microsoft\\Windows\\Explorer\\iconcache_32.db",
        "Local\\Microsoft\\Windows\\Explorer\\iconcache_wide.db"}},
  };
  for (const Case& c : cases) {
    // A fresh bed and fixture per case, so each plugin starts from the full profile.
    Bed bed;
    const std::string f = FreshFixture('T');
    // The local application data folder is given without a trailing backslash.
    bed.tools.folders.localAppData = f + "Local";
    for (const std::string& file : profile) MakeFileIn(f, file);
    for (const std::string& file : c.removed) MakeFileIn(f, file);
    auto plugin = ReadPluginDefinition(bed.wine->files, bed.wine->codec, ProgramsFolder() + "Plugins\\" + c.plugin);
    ASSERT_TRUE(plugin) << c.plugin;
    bed.Run(*plugin);
    for (const std::string& file : c.removed) EXPECT_FALSE(Exists(f + file)) << c.plugin << " " << file;
    for (const std::string& file : profile) EXPECT_TRUE(Exists(f + file)) << c.plugin << " " << file;
  }
}

// Explorer holds its caches open while it runs: those stay and are counted.
TEST(PluginWine, AThumbnailCacheInUseStaysAndIsNamed) {
  Bed bed;
  const std::string f = FreshFixture('T');
  bed.tools.folders.localAppData = f + "Local";
  const std::string explorer = "Local\\Microsoft\\Windows\\Explorer\\";
  for (const char* name : {"thumbcache_96.db", "iconcache_16.db"}) MakeFileIn(f, explorer + name);
  // Share mode 0 keeps the plugin from deleting this cache while the handle stays open.
  HANDLE open = CreateFileW(Long(f + explorer + "thumbcache_96.db").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(open, INVALID_HANDLE_VALUE);
  auto plugin =
      ReadPluginDefinition(bed.wine->files, bed.wine->codec, ProgramsFolder() + "Plugins\\WindowsThumbnailCache.npf");
  ASSERT_TRUE(plugin);
  PluginRun run(bed.host, bed.tools, {});
  run.Run(*plugin);
  CloseHandle(open);
  EXPECT_EQ(FilesIn(f + explorer), Names{"thumbcache_96.db"});
  // Only the icon cache is removed; the locked file is listed with its path, a colon and a reason.
  EXPECT_EQ(run.Removals().Removed(), 1);
  ASSERT_EQ(run.Removals().Left().size(), 1u);
  EXPECT_TRUE(run.Removals().Left()[0].starts_with(f + explorer + "thumbcache_96.db: ")) << run.Removals().Left()[0];
}

// The real local application data folder is the user's own: a plugin may
// sweep a folder below it, never the folder itself.
TEST(PluginWine, TheGuardLetsFoldersBelowLocalAppDataBeSweptButNeverItself) {
  Bed bed;
  const std::string local = LocalAppDataDir();
  ASSERT_FALSE(local.empty());
  bed.tools.folders.localAppData = local;
  // Emptying the real folder itself is refused, while each subfolder a standard plugin sweeps is
  // allowed.
  EXPECT_EQ(bed.wine->guard.CheckEmptying(local), GuardRefusal::ProtectedFolder);
  for (const char* below : {"\\CrashDumps", "\\D3DSCache\\1a2b", "\\Microsoft\\Windows\\WER\\ReportQueue\\Critical_c",
                            "\\Microsoft\\Windows\\Explorer"})
    EXPECT_EQ(bed.wine->guard.CheckEmptying(local + below), std::nullopt) << below;
  // The probe sits in the user's real folder, not a fixture, so the test deletes it again at the
  // end.
  const std::string probe = local + "\\NeatrixGuardProbe.txt";
  MakeFile(probe, "mine");
  // The same folder is named twice with different capitals, and both spellings are refused, so the
  // probe file survives.
  bed.Run({"N", "D", "<%LOCALAPPDATA%>\\;;;<%localappdata%>", "NeatrixGuardProbe.txt", "", "FILES"});
  EXPECT_TRUE(Exists(probe));
  // A dry run on the folder itself reports the refusal in one message that names the folder
  // followed by a colon.
  TestPlugin(bed.host, bed.tools, {}, {{"N", "D", "<%LocalAppData%>", "ALL", "", ""}, PluginKind::Files, false});
  ASSERT_EQ(bed.host.messages.size(), 1u);
  EXPECT_NE(bed.host.messages[0].find(local + ": "), std::string::npos) << bed.host.messages[0];
  DeleteFileW(Long(probe).c_str());
}

TEST(PluginWine, ListsPluginFilesOfTheFolderOnly) {
  Bed bed;
  std::string f = FreshFixture('T');
  MakeFile(f + "a.npf", "[NEATRIX! PLUGINFILE]");
  MakeFile(f + "hidden.npf", "x", FILE_ATTRIBUTE_HIDDEN);
  MakeFile(f + "read-only.npf", "x", FILE_ATTRIBUTE_READONLY);
  MakeFile(f + "system.npf", "x", FILE_ATTRIBUTE_SYSTEM);
  MakeFile(f + "other.txt", "x");
  MakeFolder(f + "sub");
  MakeFile(f + "sub\\deeper.npf", "x");
  Names listed = ListPluginFiles(bed.wine->finder, f, false);
  std::sort(listed.begin(), listed.end());
  // Hidden and read-only plugin files are listed; the system file, the other extension and the
  // file in a subfolder are not.
  EXPECT_EQ(listed, (Names{f + "a.npf", f + "hidden.npf", f + "read-only.npf"}));
  // With the last argument true nothing is listed from this folder.
  EXPECT_EQ(ListPluginFiles(bed.wine->finder, f, true), Names{});
  EXPECT_EQ(ListPluginFiles(bed.wine->finder, f + "missing\\", false), Names{});
  // DeleteFileW refuses read-only files, so the attribute is cleared before the fixture is removed
  // or reused.
  SetFileAttributesW(Long(f + "read-only.npf").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Plugin files are ANSI text; what the code page cannot hold leaves a trace.
TEST(PluginWine, WritesAndReadsTheAnsiCodePage) {
  Bed bed;
  const std::string path = FreshScratchFolder() + "Ansi.npf";
  WritePluginFile(bed.wine->files, bed.wine->codec, path, {"Caf\u00e9 \u03a9", "D", "K", "V", "DEL", "REG"});
  // The e with acute accent is written as the single byte E9, while the Greek letter, which the
  // code page cannot hold, is written as the text "<U+03A9>".
  EXPECT_NE(Read(path).find("\r\nCaf\xe9 <U+03A9>\r\n"), std::string::npos);
  // Reading back yields that text, so what was replaced stays replaced.
  EXPECT_EQ(ReadPluginDefinition(bed.wine->files, bed.wine->codec, path)->name, "Caf\u00e9 <U+03A9>");
}

TEST(PluginWine, FilePluginsSkipMissingFoldersAndTakeAllOnlyInCapitals) {
  Bed bed;
  std::string f = FreshFixture('T');
  // The Windows folder is redirected into the fixture, so <%windows%> in the key expands to it.
  bed.tools.folders.windows = f + "Win";
  for (const char* folder : {"Win", "Win\\Temp", "Win\\Temp\\Sub", "Other"}) MakeFolder(f + folder);
  for (const char* file : {"Win\\Temp\\a.txt", "Win\\Temp\\all", "Win\\Temp\\Sub\\b.txt", "Other\\ALL", "Other\\c.log"})
    MakeFile(f + file, "x");
  MakeFile(f + "Win\\Temp\\hidden.txt", "x", FILE_ATTRIBUTE_HIDDEN);
  MakeFile(f + "Win\\Temp\\system.txt", "x", FILE_ATTRIBUTE_SYSTEM);
  // Folders are separated by ";;;"; the first does not exist and is skipped without stopping the
  // run.
  const std::string folders = f + "Missing\\;;;<%windows%>\\Temp\\;;;" + f + "Other";
  // Lowercase "all" is taken as a file name, and it matches "Win\Temp\all" and "Other\ALL"
  // regardless of case, removing only those two.
  bed.Run({"N", "D", folders, "all", "", "FILES"});
  EXPECT_EQ(FilesIn(f + "Win\\Temp\\"), (Names{"a.txt", "hidden.txt", "system.txt"}));
  EXPECT_EQ(FilesIn(f + "Other\\"), Names{"c.log"});
  // Capital ALL removes every file directly in each folder, hidden ones too, but leaves the system
  // file and the subfolder's file.
  bed.Run({"N", "D", folders, "ALL", "", "FILES"});
  EXPECT_EQ(FilesIn(f + "Win\\Temp\\"), Names{"system.txt"});
  EXPECT_EQ(FilesIn(f + "Win\\Temp\\Sub\\"), Names{"b.txt"});
  EXPECT_EQ(FilesIn(f + "Other\\"), Names{});
  SetFileAttributesW(Long(f + "Win\\Temp\\system.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

DWORD Attributes(const std::string& path) {
  return GetFileAttributesW(Long(path).c_str());
}

// The last-write time, for files that must not even be touched.
std::uint64_t WriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExW(Long(path).c_str(), GetFileExInfoStandard, &data);
  // The two 32-bit halves of the FILETIME form one 64-bit count; a failed call leaves data zeroed,
  // giving 0.
  return (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
}

class TextInFileWine : public testing::Test {
protected:
  TextInFileWine() {
    // Drive T holds Settings2.ini and Other.ini, drive U holds Sub\SETTINGS2.INI; the text-in-file
    // runs find them by searching the listed drives.
    bed.host.settings.ScanDriveLetters = {"T", "", "U"};
    MakeFile(t + "Settings2.ini", kText);
    MakeFolder(u + "Sub");
    MakeFile(u + "Sub\\SETTINGS2.INI", kCrText);
    MakeFile(t + "Other.ini", kText);
  }
  // The runs search whole drives: another test's files would count.
  ~TextInFileWine() override {
    RemoveTree(t);
    RemoveTree(u);
  }
  // Holds a Dir1= line, a line with Dir1= after its start, an empty line, a Dir2= line ended by a
  // lone LF and a last line with no line end.
  static constexpr const char* kText = "Dir1=C:\\Windows\\\r\nX=Dir1=\r\n\r\nDir2=abc\nlast";
  // A settings file whose lines end in a CR alone.
  static constexpr const char* kCrText = "[Paths]\rDir2=x\rKeep=Dir1=\r";

  Bed bed;
  std::string t = FreshFixture('T'), u = FreshFixture('U');
};

TEST_F(TextInFileWine, RewritesOnlyFilesWithAMatchAndKeepsTheirLineEnds) {
  struct Case {
    std::string values, action, onT, onU;
  } cases[] = {
      {"Dir1=;Dir2=", "REW", "Dir1=\r\nX=Dir1=\r\n\r\nDir2=\nlast", "[Paths]\rDir2=\rKeep=Dir1=\r"},
      {"Dir1=;Dir2=", "DEL", "X=Dir1=\r\n\r\nlast", "[Paths]\rKeep=Dir1=\r"},
      // Nothing on U matches: its file stays byte for byte, untouched.
      {"Dir1=", "DEL", "X=Dir1=\r\n\r\nDir2=abc\nlast", kCrText},
      {"", "DEL", kText, kCrText},
      {"ALL", "DEL", kText, kCrText},
  };
  // Both files are set to this earlier time, so any rewrite shows as a changed write time.
  const SYSTEMTIME old{2001, 2, 0, 3, 4, 5, 6, 0};
  for (const Case& c : cases) {
    MakeFile(t + "Settings2.ini", kText);
    MakeFile(u + "Sub\\SETTINGS2.INI", kCrText);
    SetLocalWriteTime(t + "Settings2.ini", old);
    SetLocalWriteTime(u + "Sub\\SETTINGS2.INI", old);
    const std::uint64_t oldTime = WriteTime(t + "Settings2.ini");
    // The lowercase key matches both file names, whatever their capitals.
    bed.Run({"N", "D", "settings2.ini", c.values, c.action, "TEXTINFILE"});
    EXPECT_EQ(Read(t + "Settings2.ini"), c.onT) << c.values << " " << c.action;
    EXPECT_EQ(Read(u + "Sub\\SETTINGS2.INI"), c.onU) << c.values << " " << c.action;
    // A file's write time stays only when its expected text is the original, so a file without a
    // match is not rewritten at all.
    EXPECT_EQ(WriteTime(t + "Settings2.ini") == oldTime, c.onT == kText) << c.values << " " << c.action;
    EXPECT_EQ(WriteTime(u + "Sub\\SETTINGS2.INI") == oldTime, c.onU == kCrText) << c.values << " " << c.action;
  }
  EXPECT_EQ(Read(t + "Other.ini"), kText);
  EXPECT_EQ(FilesIn(t), (Names{"Other.ini", "Settings2.ini"}));
  EXPECT_EQ(bed.host.messages, Names{});
}

TEST_F(TextInFileWine, LeavesWhatItCannotRewriteSafelyAsItWasAndSaysWhich) {
  const std::string wide = t + "Wide\\Settings2.ini", readOnly = t + "ReadOnly\\Settings2.ini",
                    hidden = t + "Hidden\\Settings2.ini", system = u + "System\\Settings2.ini";
  // The explicit length of 18 is needed because the text holds NUL bytes; FF FE is the UTF-16
  // little-endian byte order mark.
  const std::string utf16 = std::string("\xFF\xFE" "D\0i\0r\0\x31\0=\0x\0\r\0\n\0", 18);
  for (const std::string& path : {wide, readOnly, hidden, system}) MakeFolder(path.substr(0, path.rfind('\\')));
  MakeFile(wide, utf16);
  MakeFile(readOnly, "Dir1=x\r\n", FILE_ATTRIBUTE_READONLY);
  MakeFile(hidden, "Dir1=x\r\n", FILE_ATTRIBUTE_HIDDEN);
  MakeFile(system, "Dir1=x\r\n", FILE_ATTRIBUTE_SYSTEM);
  SetLocalWriteTime(wide, {2001, 2, 0, 3, 4, 5, 6, 0});
  const std::uint64_t wideTime = WriteTime(wide);
  const DWORD readOnlyAttributes = Attributes(readOnly), hiddenAttributes = Attributes(hidden),
              systemAttributes = Attributes(system);

  // By the expected texts, the value ";" with REW empties every line and keeps its line end, while
  // a last line with no end disappears.
  bed.Run({"N", "D", "Settings2.ini", ";", "REW", "TEXTINFILE"});
  EXPECT_EQ(Read(wide), utf16);
  EXPECT_EQ(WriteTime(wide), wideTime);
  EXPECT_EQ(Read(readOnly), "Dir1=x\r\n");
  EXPECT_EQ(Attributes(readOnly), readOnlyAttributes);
  SetFileAttributesW(Long(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
  // Hidden files are not looked for; a system file is, and stays one.
  EXPECT_EQ(Read(hidden), "Dir1=x\r\n");
  EXPECT_EQ(Attributes(hidden), hiddenAttributes);
  EXPECT_EQ(Read(system), "\r\n");
  // The rewritten system file keeps its attributes and gains the archive attribute.
  EXPECT_EQ(Attributes(system), systemAttributes | FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(Read(t + "Settings2.ini"), "\r\n\r\n\r\n\n");
  // No temporary file is left beside the rewritten system file.
  EXPECT_EQ(FilesIn(u + "System\\"), Names{"Settings2.ini"});

  // One notice for the plugin; the file system decides the order of its files.
  ASSERT_EQ(bed.host.messages.size(), 1u);
  std::string notice = bed.host.messages[0];
  Names lines;
  // Splits the notice on CRLF; the text after the last CRLF becomes the final line.
  for (size_t end; (end = notice.find("\r\n")) != std::string::npos; notice.erase(0, end + 2))
    lines.push_back(notice.substr(0, end));
  lines.push_back(notice);
  // The header stays first, and only the per-file lines are sorted.
  std::sort(lines.begin() + 1, lines.end());
  EXPECT_EQ(lines, (Names{"Message: The plugin \"N\" left these files as they were:", readOnly + ": it is read-only.",
                          wide + ": it is UTF-16 text, which the plugin cannot change safely."}));
}

TEST_F(TextInFileWine, GathersTheDrivesOncePerClear) {
  PluginRun run(bed.host, bed.tools, {});
  // The first run of this PluginRun gathers the files on the drives, and the second run reuses
  // that list, so Later.ini made in between is not found.
  run.Run({"N", "D", "Settings2.ini", "Dir1=", "DEL", "TEXTINFILE"});
  MakeFile(t + "Later.ini", "Dir1=x");
  run.Run({"N", "D", "Later.ini", "Dir1=", "DEL", "TEXTINFILE"});
  EXPECT_EQ(Read(t + "Later.ini"), "Dir1=x");
  // A new PluginRun gathers again and finds Later.ini; its only line has no end and is removed
  // entirely, leaving an empty file.
  PluginRun(bed.host, bed.tools, {}).Run({"N", "D", "Later.ini", "Dir1=", "DEL", "TEXTINFILE"});
  EXPECT_EQ(Read(t + "Later.ini"), "");
}

TEST_F(TextInFileWine, ALockedTargetStopsTheRunAndKeepsItsText) {
  // Not even readable, then readable but not to be replaced.
  struct Case {
    DWORD share;
    std::string message;
  } cases[] = {{0, "The file " + t + "Settings2.ini could not be opened. It was left as it was."},
               {FILE_SHARE_READ, "The file " + t + "Settings2.ini could not be rewritten. It was left as it was."}};
  for (const auto& [share, message] : cases) {
    HANDLE lock = CreateFileW(Long(t + "Settings2.ini").c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    try {
      // The lock makes the run throw PluginFileError; reaching the next line means no error was
      // raised.
      bed.Run({"N", "D", "Settings2.ini", "Dir1=", "DEL", "TEXTINFILE"});
      ADD_FAILURE() << "no error with share mode " << share;
    } catch (const PluginFileError& error) {
      EXPECT_EQ(error.what(), message);
    }
    CloseHandle(lock);
    EXPECT_EQ(Read(t + "Settings2.ini"), kText) << share;
    // The text stays as it was and no extra file is left beside it.
    EXPECT_EQ(FilesIn(t), (Names{"Other.ini", "Settings2.ini"})) << share;
  }
}

TEST_F(TextInFileWine, DryRunsCountWithoutChangingAnything) {
  const std::string missing = t + "Missing\\";
  struct Case {
    PluginKind kind;
    std::string key, values, message;
  } cases[] = {
      {PluginKind::TextInFile, "settings2.ini", "Dir1=;Dir2=", "The plugin would have deleted 3 items"},
      {PluginKind::TextInFile, "Settings?.ini", "X=", "The plugin would have deleted 1 items"},
      {PluginKind::TextInFile, "settings2.ini", "all",
       "When clearing in files, the value can not be set to 'ALL'\r\nThe test failed and will not be continued."},
      {PluginKind::TextInFile, "nothing.ini", "Dir1=",
       "The file could not be found.\r\nThe test failed and will not be continued."},
      // An entry listed twice counts twice.
      {PluginKind::Files, t + ";;;" + u + "Sub\\", "other.ini;OTHER.INI;settings2.ini",
       "The plugin would have deleted 4 items"},
      {PluginKind::Files, t, "ALL", "The plugin would have deleted 2 items"},
      {PluginKind::Files, t + ";;;" + missing, "ALL",
       "The folder: \"" + missing + "\" does not exists.\r\nThe test failed and will not be continued."},
  };
  for (const Case& c : cases) {
    bed.host.messages.clear();
    TestPlugin(bed.host, bed.tools, {}, {{"N", "D", c.key, c.values, "", ""}, c.kind, false});
    EXPECT_EQ(bed.host.messages, Names{"Message: " + c.message}) << c.key << " " << c.values;
  }
  // None of the dry runs changed the text or the files in T.
  EXPECT_EQ(Read(t + "Settings2.ini"), kText);
  EXPECT_EQ(FilesIn(t), (Names{"Other.ini", "Settings2.ini"}));
}

TEST(SweepWine, RemovesTheFilesOfAFolderButNotItsSubfoldersAndNamesWhatStayed) {
  std::string f = FreshFixture('T');
  MakeFolder(f + "Box");
  MakeFolder(f + "Box\\Sub");
  MakeFile(f + "Box\\Sub\\deeper.txt", "x");
  MakeFile(f + "Box\\a.txt", "x");
  MakeFile(f + "Box\\hidden.txt", "x", FILE_ATTRIBUTE_HIDDEN);
  MakeFile(f + "Box\\system.txt", "x", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN);
  MakeFile(f + "Box\\read-only.txt", "x", FILE_ATTRIBUTE_READONLY);
  Bed bed;
  Sweep sweep(bed.wine->tools.Sweeping(), bed.host.settings, {});
  // The mask covers the read-only, hidden and archive attributes; the file that is both system and
  // hidden is not removed.
  EXPECT_TRUE(sweep.RemoveFilesIn(f + "Box\\", kAttrReadOnly | kAttrHidden | kAttrArchive));
  // The read-only file stays because its deletion fails, so it is named in Left, while the system
  // file is never attempted; the file in the subfolder is kept.
  EXPECT_EQ(FilesIn(f + "Box\\"), (Names{"read-only.txt", "system.txt"}));
  EXPECT_TRUE(Exists(f + "Box\\Sub\\deeper.txt"));
  EXPECT_EQ(sweep.Removed(), 2);
  ASSERT_EQ(sweep.Left().size(), 1u);
  EXPECT_TRUE(sweep.Left()[0].starts_with(f + "Box\\read-only.txt: ")) << sweep.Left()[0];
  // A drive's root is never swept.
  const std::string marker = "T:\\NeatrixSweepTrap.txt";
  MakeFile(marker, "mine");
  EXPECT_FALSE(sweep.RemoveFilesIn("T:\\", kAttrArchive));
  EXPECT_TRUE(Exists(marker));
  DeleteFileW(Long(marker).c_str());
}

}  // namespace
}  // namespace nx::test
