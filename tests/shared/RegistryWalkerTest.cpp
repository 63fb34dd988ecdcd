// The registry walk in its four modes, on a scratch tree below
// HKEY_CURRENT_USER\Software\Neatrix. Names are created in alphabetical order,
// so Windows' order of creation and Wine's order of names agree.
#include <gtest/gtest.h>

#include "cleaners/RegistryWalker.h"
#include "tests/support/TestWorld.h"

namespace nx::test {
namespace {

constexpr RootKey kUser = RootKey::CurrentUser;
const std::string kWalk = "\\Software\\Neatrix\\Walk\\";
// The walk reports keys in this text form, root name first.
const std::string kAt = "HKEY_CURRENT_USER" + kWalk;

class RegistryWalkerTest : public testing::Test {
protected:
  // Alpha holds two integers and text, Inner nothing, Beta a binary and an expandable value, and
  // Alpha Key nothing; the keyword alpha appears in key names, value names and data.
  RegistryWalkerTest() : world(MakeTestWorld()), registry(world->registry()) {
    auto top = registry.OpenKey(kUser, kWalk, true);
    top->WriteString("", "top");
    top->WriteInteger("A Number", 5);
    top->WriteString("B Text", "T");
    auto alpha = registry.OpenKey(kUser, kWalk + "Alpha", true);
    alpha->WriteInteger("Alpha one", 1);
    alpha->WriteInteger("Neg", -7);
    alpha->WriteString("Path", "C:\\Alpha\\x");
    registry.OpenKey(kUser, kWalk + "Alpha\\Inner", true);
    registry.OpenKey(kUser, kWalk + "Beta", true)->WriteBinary("Alpha bytes", {1});
    world->WriteExpandable(kWalk + "Beta", "Expand", "%ALPHA%");
    registry.OpenKey(kUser, kWalk + "Beta\\Alpha Key", true);
  }

  // Keys in the order the walk showed them, relative to the tree.
  RegistryWalk Walk() {
    RegistryWalk walk{.registry = registry, .control = {}};
    walk.control.showFolder = [this](const std::string& path) { shown.push_back(path.substr(kWalk.size() - 1)); };
    walk.control.processMessages = [this] { ++pumps; };
    // Counts the questions and answers yes only at the stopAt-th; stopAt 0 never matches, because
    // the count starts at 1.
    walk.control.stopRequested = [this] { return ++stopQuestions == stopAt; };
    return walk;
  }

  std::unique_ptr<TestWorld> world;
  Registry& registry;
  std::vector<std::string> shown;
  int pumps = 0, stopQuestions = 0, stopAt = 0;
};

TEST_F(RegistryWalkerTest, SnapshotLinesInDepthFirstOrder) {
  TextList lines;
  RegistryWalk walk = Walk();
  walk.lines = &lines;
  // Depth first: a key's values come before its subkeys, and each subkey's whole subtree before
  // the next sibling.
  WalkRegistry(walk, kWalk, kUser, wmSnapshot);
  EXPECT_EQ(shown,
            (std::vector<std::string>{"\\", "\\Alpha\\", "\\Alpha\\Inner\\", "\\Beta\\", "\\Beta\\Alpha Key\\"}));
  EXPECT_EQ(pumps, 5) << "messages once per key";
  const TextList expected{kAt + "(Default);;;top",      kAt + "A Number;;;5",    kAt + "B Text;;;T",
                          kAt + "Alpha\\Alpha one;;;1", kAt + "Alpha\\Neg;;;-7", kAt + "Alpha\\Path;;;C:\\Alpha\\x"};
  EXPECT_EQ(lines, expected) << "integers as signed decimals; expandable and binary values left out";

  TextList root;
  // Collecting from the whole root must give the same lines as one unbroken run, in the same
  // order.
  CollectSnapshotLines(registry, kUser, {}, root);
  auto first = std::find(root.begin(), root.end(), expected.front());
  ASSERT_NE(first, root.end());
  EXPECT_EQ(TextList(first, first + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

TEST_F(RegistryWalkerTest, StopKeepsTheLinesSoFar) {
  TextList lines;
  // The third key, Alpha\Inner, is still shown before the question stops the walk, so shown holds
  // three keys; Inner has no values, so the lines are those of the top key and Alpha.
  stopAt = 3;  // asked once per key: the third key is not read
  RegistryWalk walk = Walk();
  walk.lines = &lines;
  WalkRegistry(walk, kWalk, kUser, wmSnapshot);
  EXPECT_EQ(lines.size(), 6u);
  EXPECT_EQ(shown.size(), 3u) << "no key after the stop";
}

// By these cases the fourth switch turns on key hits, the fifth value-name hits and the sixth data
// hits; the keyword matches in any case, and expandable data, %ALPHA%, gives no hit.
TEST_F(RegistryWalkerTest, KeywordHitsEachKeyOnceBeforeItsValues) {
  const std::string alpha = kAt + "Alpha\\";
  const std::string keyHit = "Registry key|" + alpha, nameHit = "Registry value|" + alpha + " ---> Alpha one ---> 1",
                    dataHit = "Registry data|" + alpha + " ---> Path ---> C:\\Alpha\\x",
                    binaryHit = "Registry value|" + kAt + "Beta\\ ---> Alpha bytes ---> --------",
                    emptyKeyHit = "Registry key|" + kAt + "Beta\\Alpha Key\\";
  struct Case {
    const char* switches;
    std::vector<std::string> hits;
  } cases[] = {
      {"111111", {keyHit, nameHit, dataHit, binaryHit, emptyKeyHit}},
      {"000011", {nameHit, dataHit, binaryHit}},
      {"000101", {keyHit, dataHit, emptyKeyHit}},
      {"11111", {keyHit, nameHit, binaryHit, emptyKeyHit}},  // a missing switch is off
  };
  for (const Case& c : cases) {
    KeywordResults hits;
    // The count is kept as text and each hit adds one, so two hits make it 4.
    hits.registryEntries = "2";  // counted on from what the file search found
    RegistryWalk walk = Walk();
    const KeywordMatch keyword("aLpHa", world->folding());
    walk.keyword = &keyword;
    walk.switches = c.switches;
    walk.hits = &hits;
    WalkRegistry(walk, kWalk, kUser, wmKeyword);
    std::vector<std::string> found;
    for (size_t i = 0; i < hits.types.size(); ++i) found.push_back(hits.types[i] + "|" + hits.values[i]);
    EXPECT_EQ(found, c.hits) << c.switches;
    EXPECT_EQ(hits.checks, TextList(c.hits.size(), "0"));
    EXPECT_EQ(hits.registryEntries, std::to_string(2 + c.hits.size()));
  }
}

TEST_F(RegistryWalkerTest, ConfirmListHoldsEveryValueThenTheKey) {
  TextList lines;
  RegistryWalk walk = Walk();
  walk.lines = &lines;
  // Each value of Beta is listed with --------, then Beta itself with an empty name, then its
  // subkey in the same way.
  WalkRegistry(walk, "\\Software\\Neatrix\\Walk\\Beta", kUser, wmConfirmList);
  const std::string beta = kAt + "Beta\\";
  EXPECT_EQ(lines, (TextList{beta + " ---> Alpha bytes ---> --------", beta + " ---> Expand ---> --------",
                             beta + " ---> ", beta + "Alpha Key\\ ---> "}));
}

TEST_F(RegistryWalkerTest, UnusedFindsWhatIsGoneOnListedDrives) {
  const std::string f = world->folder();
  world->WriteFile(f + "exists.exe", "");
  world->files().MakeDirectory(f + "Present");
  const std::string key = kWalk + "Unused";
  auto unused = registry.OpenKey(kUser, key, true);
  unused->WriteString("", "\"" + f + "gone.exe\"");
  unused->WriteInteger("A Count", 3);  // an integer first leaves the texts after it examined
  unused->WriteString("B Missing", f + "Missing\\");
  unused->WriteString("C Exists", f + "exists.exe");
  unused->WriteString("D Folder", f + "Present\\");
  unused->WriteString("E Quoted", "\"" + f + "gone.exe\" run");
  unused->WriteString("F Switch", f + "gone.exe /s");
  world->WriteExpandable(key, "G Expand", f + "old.exe");
  unused->WriteString("H Elsewhere", "Q:\\gone.exe");
  unused->WriteString("I Open quote", "\"" + f + "exists.exe");  // no pair: tested as it stands
  unused->WriteString("J Command", f + "exists.exe run");        // the program is there
  unused->WriteString("K Command gone", f + "gone.exe run");

  UnusedEntryResults found;
  // Only the drive of the scratch folder is listed, so the Q: path on another drive is never
  // examined.
  DriveList drives{std::string(1, f[0])};
  RegistryWalk walk = Walk();
  walk.drives = &drives;
  walk.files = &world->files();
  walk.unused = &found;
  WalkRegistry(walk, key, kUser, wmUnused);
  // Quotes are taken off, a folder loses its trailing backslash, expandable text is read as
  // stored, and a command whose first word is missing is reported whole, while J with an existing
  // program is skipped.
  EXPECT_EQ(found.paths, (TextList{f + "gone.exe", f + "Missing", f + "old.exe", f + "gone.exe run"}));
  EXPECT_EQ(found.values, (TextList{"(Default)", "B Missing", "G Expand", "K Command gone"}));
  EXPECT_EQ(found.keys, TextList(4, kAt + "Unused\\"));
  EXPECT_EQ(found.checks, TextList(4, "0"));

  // Stop is asked for the key, then before each value.
  found = {};
  stopQuestions = 0;
  // The first question is for the key, then one each before (Default), A Count and B Missing; the
  // fourth stops before B Missing, so only the default's path is found.
  stopAt = 4;
  WalkRegistry(walk, key, kUser, wmUnused);
  EXPECT_EQ(found.paths, TextList{f + "gone.exe"});
}

}  // namespace
}  // namespace nx::test
