/*
 * Drives the folder walks over an in-memory FileFinder whose listings come back in the order
 * entries were added, so each expected trace shows exactly which files and folders a walk visits,
 * and in what order. Recorder merges the window callbacks and the search actions into one trace,
 * counts message pumps, and holds a stop flag that the walk polls. The tests cover single-root
 * searches by kind, the attribute rules of SearchFolderTree and CollectFiles, several visitors
 * sharing one WalkTrees pass, the platform-style pattern match, stopping, size queries and the
 * packed date-time conversions.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/TextUtil.h"
#include "services/FolderSearch.h"
#include "services/Masks.h"

namespace nx {
namespace {

// Folders in the order entries were added, which stands for the order the
// file system returns them. Every folder but a root lists "." and "..".
class FakeFinder : public FileFinder {
public:
  // A path ending in "\" is a folder; its parent must have been added.
  void Add(const std::string& path, std::uint32_t attributes = 0, std::uint64_t size = 0) {
    // Splits a path into its parent key and entry name. For example, "C:\Sub1\Deep\" is a folder,
    // trims to "C:\Sub1\Deep", and adds "Deep" under the key "C:\SUB1\". Keys are upper-cased, so
    // lookups ignore case while entry names keep theirs.
    bool folder = path.back() == '\\';
    std::string trimmed = folder ? path.substr(0, path.size() - 1) : path;
    size_t slash = trimmed.rfind('\\');
    std::string parent = trimmed.substr(0, slash + 1);
    folders_[UpperAscii(parent)].push_back(
        {trimmed.substr(slash + 1), attributes | (folder ? kAttrDirectory : 0), size});
    // Adding a folder gives it a fresh listing that holds only "." and "..", and this replaces any
    // listing it already had, so a folder is added before its contents. A root added this way,
    // such as "D:\", also gets those two entries, unlike the preset C:\.
    if (folder) folders_[UpperAscii(path)] = {{".", kAttrDirectory}, {"..", kAttrDirectory}};
  }

  std::unique_ptr<FindSearch> FindFirst(std::string_view pattern, std::uint32_t filter) override {
    size_t slash = pattern.rfind('\\');
    std::string wildcard(pattern.substr(slash + 1));
    // The platform lets "*.*" match names without a dot too.
    Mask mask(wildcard == "*.*" ? "*" : wildcard);
    auto search = std::make_unique<Listing>();
    // Entries are filtered once here, by name and by PassesFilter on their attributes, and are
    // handed out later in listing order.
    for (const FindEntry& entry : folders_[UpperAscii(pattern.substr(0, slash + 1))])
      if (mask.Matches(entry.name) && PassesFilter(entry.attributes, filter)) search->entries.push_back(entry);
    return search;
  }

private:
  struct Listing : FindSearch {
    // Hands out the filtered entries one at a time, in order; once next reaches the end it keeps
    // returning false.
    bool Next(FindEntry& entry) override {
      if (next == entries.size()) return false;
      entry = entries[next++];
      return true;
    }
    std::vector<FindEntry> entries;
    size_t next = 0;
  };

  std::map<std::string, std::vector<FindEntry>> folders_{{"C:\\", {}}};
};

// One trace of what the window and the actions saw, in order.
struct Recorder {
  // The three callbacks record each folder the window is asked to show, count each message pump,
  // and report the stop flag whenever the walk polls it.
  WalkControl Control() {
    return {[this](const std::string& folder) { trace.push_back("show " + folder); }, [this] { ++pumps; },
            [this] { return stop; }};
  }
  // Files are recorded by path and folder actions with a "folder " prefix, so both land in the one
  // trace between the "show" lines.
  SearchActions Actions() {
    return {[this](const FileRecord& file) { trace.push_back(file.path); },
            [this](const std::string& folder) { trace.push_back("folder " + folder); }};
  }
  std::vector<std::string> trace;
  int pumps = 0;
  bool stop = false;
};

// Runs one search with a fresh Recorder and returns its trace. The default kind, skTempFiles,
// takes every file, as the kind test shows.
std::vector<std::string> Search(FileFinder& finder, std::string_view path, TSearchKind kind = skTempFiles) {
  Recorder recorder;
  SearchFolderTree(finder, path, kind, recorder.Actions(), recorder.Control());
  return recorder.trace;
}

// Each folder is shown first, then its files in listing order (b.txt comes before a.txt because it
// was added first), then each subfolder's whole subtree before the next subfolder. Shown folder
// names carry no trailing backslash except the root.
TEST(FolderSearch, FilesFirstThenFoldersDepthFirstInFileSystemOrder) {
  FakeFinder finder;
  finder.Add("C:\\b.txt");
  finder.Add("C:\\Sub1\\");
  finder.Add("C:\\Sub1\\Deep\\");
  finder.Add("C:\\Sub1\\Deep\\y.txt");
  finder.Add("C:\\Sub1\\x.txt");
  finder.Add("C:\\Sub2\\");
  finder.Add("C:\\Sub2\\z.txt");
  finder.Add("C:\\a.txt");
  EXPECT_EQ(
      Search(finder, "C:\\"),
      (std::vector<std::string>{"show C:\\", "C:\\b.txt", "C:\\a.txt", "show C:\\Sub1", "C:\\Sub1\\x.txt",
                                "show C:\\Sub1\\Deep", "C:\\Sub1\\Deep\\y.txt", "show C:\\Sub2", "C:\\Sub2\\z.txt"}));
}

TEST(FolderSearch, EveryPathFormMeansTheFolderUpToTheLastBackslash) {
  FakeFinder finder;
  finder.Add("C:\\root.txt");
  finder.Add("C:\\Sub\\");
  finder.Add("C:\\Sub\\in.txt");
  const std::vector<std::string> root{"show C:\\", "C:\\root.txt", "show C:\\Sub", "C:\\Sub\\in.txt"};
  const std::vector<std::string> sub{"show C:\\Sub", "C:\\Sub\\in.txt"};
  // Only the folder part of the path counts. "C:\Sub" and "C:" both walk from C:\, while a
  // trailing backslash or a wildcard after "C:\Sub\" walks Sub. An empty path produces no trace at
  // all, not even a shown folder.
  for (auto [path, expected] : std::vector<std::pair<const char*, std::vector<std::string>>>{{"C:\\", root},
                                                                                             {"C:\\*.*", root},
                                                                                             {"C:\\Sub", root},
                                                                                             {"C:", root},
                                                                                             {"C:\\Sub\\", sub},
                                                                                             {"C:\\Sub\\*.lnk", sub},
                                                                                             {"", {}}})
    EXPECT_EQ(Search(finder, path), expected) << path;
}

TEST(FolderSearch, TheKindChoosesTheFilePatternButEveryFolderIsEntered) {
  FakeFinder finder;
  finder.Add("C:\\README");
  finder.Add("C:\\a.LNK");
  finder.Add("C:\\b.url");
  finder.Add("C:\\Links\\");
  finder.Add("C:\\Links\\c.lnk");
  struct Case {
    TSearchKind kind;
    std::vector<std::string> files;
  };
  // The shortcut kinds take names ending in .lnk in any case, and the internet kind takes .url.
  // skTempFiles and skFolderSize take every file, even README, which has no dot. C:\Links is
  // entered for every kind, which is how c.lnk is found.
  for (const Case& c :
       std::vector<Case>{{skShortcuts, {"C:\\a.LNK", "C:\\Links\\c.lnk"}},
                         {skStartMenuShortcuts, {"C:\\a.LNK", "C:\\Links\\c.lnk"}},
                         {skInternetShortcuts, {"C:\\b.url"}},
                         {skTempFiles, {"C:\\README", "C:\\a.LNK", "C:\\b.url", "C:\\Links\\c.lnk"}},
                         {skFolderSize, {"C:\\README", "C:\\a.LNK", "C:\\b.url", "C:\\Links\\c.lnk"}}}) {
    std::vector<std::string> files;
    // Only onFile is set and the control is empty, so the walk runs with no folder action and no
    // window callbacks.
    SearchFolderTree(finder, "C:\\", c.kind, {.onFile = [&](const FileRecord& file) { files.push_back(file.path); }},
                     {});
    EXPECT_EQ(files, c.files) << c.kind;
  }
}

TEST(FolderSearch, TheFileRecordCarriesSizeTimeAndAttributes) {
  FakeFinder finder;
  // 5ull << 30 is 5,368,709,120 bytes, above the 4,294,967,296 that 32 bits can count, so the
  // record must keep the size at full width.
  finder.Add("C:\\big.bin", kAttrArchive | kAttrReadOnly, 5ull << 30);
  std::vector<FileRecord> files;
  SearchFolderTree(finder, "C:\\", skFolderSize, {.onFile = [&](const FileRecord& file) { files.push_back(file); }},
                   {});
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].size, 5ull << 30);
  EXPECT_EQ(files[0].attributes, kAttrArchive | kAttrReadOnly);
}

// One fixture for both walks: they differ in what they admit.
class FolderSearchAttributes : public testing::Test {
protected:
  // Each attribute case adds a top-level file and a folder with that attribute, and the folder
  // holds a plain in.txt. One listing therefore shows both which files a walk admits and which
  // folders it enters. The .cache folder has no attribute and is set apart only by its name; link
  // carries only the reparse-point attribute.
  void SetUp() override {
    for (auto [name, attributes] :
         std::vector<std::pair<std::string, std::uint32_t>>{{"plain", 0},
                                                            {"readonly", kAttrReadOnly},
                                                            {"hidden", kAttrHidden},
                                                            {"system", kAttrSystem},
                                                            {"archive", kAttrArchive},
                                                            {"hiddensystem", kAttrHidden | kAttrSystem}}) {
      finder.Add("C:\\" + name + ".txt", attributes);
      finder.Add("C:\\" + name + "\\", attributes);
      finder.Add("C:\\" + name + "\\in.txt");
    }
    finder.Add("C:\\.cache\\");
    finder.Add("C:\\.cache\\in.txt");
    finder.Add("C:\\link\\", kAttrReparsePoint);
    finder.Add("C:\\link\\in.txt");
  }
  FakeFinder finder;
};

TEST_F(FolderSearchAttributes, SearchSeesHiddenFilesButEntersNoHiddenSystemDotOrLinkedFolder) {
  // Search admits the plain, read-only, hidden and archive files but neither file marked system,
  // and it enters only the plain, read-only and archive folders.
  EXPECT_EQ(Search(finder, "C:\\"),
            (std::vector<std::string>{"show C:\\", "C:\\plain.txt", "C:\\readonly.txt", "C:\\hidden.txt",
                                      "C:\\archive.txt", "show C:\\plain", "C:\\plain\\in.txt", "show C:\\readonly",
                                      "C:\\readonly\\in.txt", "show C:\\archive", "C:\\archive\\in.txt"}));
}

TEST_F(FolderSearchAttributes, CollectSeesSystemFilesAndEntersHiddenFoldersButNoDotOrLinkedOne) {
  std::vector<std::string> list{"kept"};
  Recorder recorder;
  // CollectFiles appends to the list it is given, so "kept" stays first. It admits the system file
  // but no hidden one, and it enters the hidden folder but no system one.
  CollectFiles(finder, "C:\\", "*.txt", list, recorder.Control());
  EXPECT_EQ(list, (std::vector<std::string>{"kept", "C:\\plain.txt", "C:\\readonly.txt", "C:\\system.txt",
                                            "C:\\archive.txt", "C:\\plain\\in.txt", "C:\\readonly\\in.txt",
                                            "C:\\hidden\\in.txt", "C:\\archive\\in.txt"}));
  EXPECT_TRUE(recorder.trace.empty()) << "CollectFiles shows no folder";
  // One pump per folder entered: C:\, plain, readonly, hidden and archive make 5.
  EXPECT_EQ(recorder.pumps, 5);
}

// One walk for several walkers, each with its own rules, roots and pattern:
// each sees exactly what a walk of its own shows it, in the same order, and
// every folder is listed once.
TEST_F(FolderSearchAttributes, SharedWalkGivesEachWalkerWhatItsOwnWalkGives) {
  finder.Add("D:\\");
  finder.Add("D:\\d.txt");
  finder.Add("C:\\hidden\\deep.lnk");
  finder.Add("C:\\plain\\x.LNK");
  struct Own {
    std::vector<std::string> roots;
    TSearchKind kind;
    const char* pattern;  // collects with it when set
  };
  const std::vector<Own> walkers{{{"C:\\", "D:\\"}, skTempFiles, nullptr},
                                 {{"C:\\"}, skShortcuts, nullptr},
                                 {{"C:\\", "D:\\"}, skKeyword, nullptr},
                                 {{"C:\\", "D:\\"}, skTempFiles, "*.txt"},
                                 {{"C:\\"}, skTempFiles, "IN.TXT"},
                                 {{"C:\\", "C:\\"}, skTempFiles, "*.lnk"}};
  // Both vectors are sized before any visitor is built and are never resized, so the references
  // the visitors capture into them stay valid through every walk.
  std::vector<std::vector<std::string>> alone(walkers.size()), together(walkers.size());
  // A walker with a pattern becomes a collecting TreeVisitor that joins the folder and the entry
  // name, so folder strings here end in a backslash. Any other walker becomes a SearchVisitor
  // whose folder actions are marked with "in ".
  auto visitor = [](const Own& own, std::vector<std::string>& seen) {
    if (own.pattern)
      return TreeVisitor{.roots = own.roots,
                         .collects = true,
                         .pattern = own.pattern,
                         .onFile = [&seen](const std::string& folder, const FindEntry& entry) {
                           seen.push_back(folder + entry.name);
                         }};
    return SearchVisitor(own.roots, own.kind,
                         {.onFile = [&seen](const FileRecord& file) { seen.push_back(file.path); },
                          .onFolderEntry = [&seen](const std::string& folder) { seen.push_back("in " + folder); }});
  };
  // Each walker first runs alone with an empty control. Then all of them run in one WalkTrees pass
  // under the Recorder, and each walker's results must match its lone run.
  for (size_t w = 0; w < walkers.size(); ++w) WalkTrees(finder, {visitor(walkers[w], alone[w])}, {});
  std::vector<TreeVisitor> visitors;
  for (size_t w = 0; w < walkers.size(); ++w) visitors.push_back(visitor(walkers[w], together[w]));
  Recorder recorder;
  WalkTrees(finder, visitors, recorder.Control());
  for (size_t w = 0; w < walkers.size(); ++w) EXPECT_EQ(together[w], alone[w]) << w;
  // The shortcut walk finds only x.LNK, because deep.lnk lies in the hidden folder, which search
  // does not enter.
  EXPECT_EQ(alone[1], (std::vector<std::string>{"C:\\plain\\x.LNK"}));
  EXPECT_EQ(alone[5].size(), 4u) << "a root named twice is walked twice";
  // The hidden folder is entered for the collecting walkers only, unshown,
  // and so is the second walk of C:, which only a collecting walker makes.
  EXPECT_EQ(recorder.trace, (std::vector<std::string>{"show C:\\", "show C:\\plain", "show C:\\readonly",
                                                      "show C:\\archive", "show D:\\"}));
}

// This matcher differs from Mask in three ways: "*.*" takes a name with no dot, brackets are
// literal characters rather than sets, and "?" takes the single character ä. Case still makes no
// difference.
TEST(FolderSearch, FilePatternsReadAsThePlatformReadsThem) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  for (const Case& c : std::vector<Case>{{"*.*", "README", true},
                                         {"*", "README", true},
                                         {"*.lnk", "Tool.LNK", true},
                                         {"*.lnk", "tool.lnk.txt", false},
                                         {"*.lnk", ".lnk", true},
                                         {"fat.db", "FAT.DB", true},
                                         {"fat.db", "fat.dbx", false},
                                         {"_CACHE_MAP_", "_cache_map_", true},
                                         {"a?c", "aäc", true},
                                         {"a?c", "ac", false},
                                         {"*a*b", "xxaxxbyyb", true},
                                         {"[ab].txt", "a.txt", false},
                                         {"[ab].txt", "[ab].txt", true}})
    EXPECT_EQ(MatchesFilePattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(FolderSearch, FolderActionRunsForEveryEntryOfTheFolderPassOnlyForItsKinds) {
  FakeFinder finder;
  finder.Add("C:\\Data\\");
  finder.Add("C:\\Data\\f.txt");
  finder.Add("C:\\Data\\Sub\\");
  const std::vector<std::string> withAction{"show C:\\",
                                            "folder C:\\",
                                            "show C:\\Data",
                                            "C:\\Data\\f.txt",
                                            "folder C:\\Data\\",
                                            "folder C:\\Data\\",
                                            "folder C:\\Data\\",
                                            "folder C:\\Data\\",
                                            "show C:\\Data\\Sub",
                                            "folder C:\\Data\\Sub\\",
                                            "folder C:\\Data\\Sub\\"};
  EXPECT_EQ(Search(finder, "C:\\", skKeyword), withAction);
  EXPECT_EQ(Search(finder, "C:\\", skFolderContents), withAction);
  EXPECT_EQ(Search(finder, "C:\\", skCountFiles),
            (std::vector<std::string>{"show C:\\", "show C:\\Data", "C:\\Data\\f.txt", "show C:\\Data\\Sub"}));
}

TEST(FolderSearch, StopEndsTheWalkAtTheNextFolderAndKeepsWhatWasHandled) {
  FakeFinder finder;
  finder.Add("C:\\A\\");
  finder.Add("C:\\A\\1.txt");
  finder.Add("C:\\A\\2.txt");
  finder.Add("C:\\A\\Deep\\");
  finder.Add("C:\\A\\Deep\\3.txt");
  finder.Add("C:\\B\\");
  finder.Add("C:\\B\\4.txt");
  Recorder recorder;
  SearchActions actions{.onFile = [&](const FileRecord& file) {
    recorder.trace.push_back(file.path);
    recorder.stop = true;
  }};
  SearchFolderTree(finder, "C:\\", skTempFiles, actions, recorder.Control());
  // The first file sets stop, yet 2.txt of the same folder is still handled. Deep and B are then
  // shown and pumped, but none of their files is, which gives four pumps for four shown folders.
  EXPECT_EQ(recorder.trace, (std::vector<std::string>{"show C:\\", "show C:\\A", "C:\\A\\1.txt", "C:\\A\\2.txt",
                                                      "show C:\\A\\Deep", "show C:\\B"}));
  EXPECT_EQ(recorder.pumps, 4) << "messages are processed once per folder";
}

TEST(FolderSearch, QueryFileSizeIsTheWholeSizeOrZeroWhenMissing) {
  FakeFinder finder;
  finder.Add("C:\\big.bin", kAttrHidden | kAttrSystem, 5ull << 30);
  // The file is found despite its hidden and system attributes, and its full 64-bit size comes
  // back. A name with no matching entry yields 0.
  EXPECT_EQ(QueryFileSize(finder, "C:\\big.bin"), 5ull << 30);
  EXPECT_EQ(QueryFileSize(finder, "C:\\missing.bin"), 0u);
}

TEST(FolderSearch, PackDosDateTimeKeepsHalvedSecondsAndRefusesYearsItCannotHold) {
  struct Case {
    CivilTime local;
    std::uint32_t packed;
  };
  // Milliseconds are dropped, and years from 1980 through 2107 are accepted. 1979 and 2108 both
  // pack to 0, which is the refusal value.
  for (const Case& c : std::vector<Case>{{{1980, 1, 1, 0, 0, 0, 0}, 0x00210000},
                                         {{2026, 12, 11, 15, 20, 37, 999}, 0x5D8B7A92},
                                         {{2107, 12, 31, 23, 59, 59, 0}, 0xFF9FBF7D},
                                         {{1979, 12, 31, 23, 59, 59, 0}, 0},
                                         {{2108, 1, 1, 0, 0, 0, 0}, 0}})
    EXPECT_EQ(PackDosDateTime(c.local), c.packed) << c.local.year;
}

TEST(FolderSearch, UnpackDosDateTimeReadsBackWhatWasPackedAndRefusesNonsense) {
  // Seconds lose their last bit, so 37 reads back as 36 and 59 as 58, and milliseconds read back
  // as 0. A packed 0 is refused like the other impossible values.
  EXPECT_EQ(UnpackDosDateTime(0x5D8B7A92), (CivilTime{2026, 12, 11, 15, 20, 36, 0}));
  EXPECT_EQ(UnpackDosDateTime(0xFF9FBF7D), (CivilTime{2107, 12, 31, 23, 59, 58, 0}));
  for (std::uint32_t nonsense : {0u, 0x5D800000u /* day 0 */, 0x5D8BFFFFu /* 31:63:62 */, 0x5C5D0000u /* 30 Feb */})
    EXPECT_EQ(UnpackDosDateTime(nonsense), std::nullopt) << std::hex << nonsense;
}

}  // namespace
}  // namespace nx
