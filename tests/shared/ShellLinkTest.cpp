// Shortcut files through the platform's link object (a fake natively), the
// invalid-shortcut test on the files they name, and internet shortcuts.
#include <gtest/gtest.h>

#include "cleaners/files/ShortcutSection.h"
#include "services/InternetShortcut.h"
#include "services/ShellLink.h"
#include "tests/support/TestWorld.h"

namespace nx::test {
namespace {

class ShellLinkTest : public testing::Test {
protected:
  // The constructor puts app.exe and Tools\tool.exe on disk so some targets exist; f is the
  // world's folder with its trailing backslash, as f + "app.exe" shows.
  ShellLinkTest() : world(MakeTestWorld()), links(world->links()), f(world->folder()) {
    world->WriteFile(f + "app.exe", "x");
    world->files().MakeDirectory(f + "Tools");
    world->WriteFile(f + "Tools\\tool.exe", "x");
  }

  // The link starts with only its file named, so a field that Read does not set keeps its default.
  TShellLink Read(const std::string& file) {
    TShellLink link{.LinkFile = file};
    link.Read(links);
    return link;
  }

  std::unique_ptr<TestWorld> world;
  // links refers into world, which is declared first and must outlive it.
  ShellLinks& links;
  std::string f;
};

TEST_F(ShellLinkTest, WriteThenReadGivesEverySettingBack) {
  TShellLink written{.LinkFile = f + "full.lnk",
                     .ProgramFile = f + "app.exe",
                     .Arguments = "/min -x",
                     .WorkingDirectory = f + "Tools",
                     .Description = "The tool",
                     .IconFile = f + "Tools\\tool.exe",
                     .IconIndex = 2,
                     .HotKey = 0x0641};
  ASSERT_TRUE(written.Write(links));
  TShellLink read = Read(f + "full.lnk");
  EXPECT_EQ(read.ProgramFile, f + "app.exe");
  EXPECT_EQ(read.Arguments, "/min -x");
  EXPECT_EQ(read.WorkingDirectory, f + "Tools");
  EXPECT_EQ(read.Description, "The tool");
  EXPECT_EQ(read.IconFile, f + "Tools\\tool.exe");
  EXPECT_EQ(read.IconIndex, 2);
  EXPECT_EQ(read.HotKey, 0x0641);
  // WindowState was never set on writing and reads back as wsNormal.
  EXPECT_EQ(read.WindowState, TWindowState::wsNormal);

  // Texts are cut at 255 characters; a target that is gone reads as stored.
  TShellLink longTexts{.LinkFile = f + "long.lnk",
                       .ProgramFile = f + "Gone\\app.exe",
                       .Arguments = std::string(300, 'a'),
                       .Description = std::string(254, 'd') + "\xC3\xA9\xC3\xA9"};
  // Traced: 300 argument characters become 255; the description is 254 letters plus two two-byte
  // characters, 256 characters in all, and is cut to 254 letters plus one whole character, so the
  // limit counts characters, not bytes.
  ASSERT_TRUE(longTexts.Write(links));
  read = Read(f + "long.lnk");
  EXPECT_EQ(read.ProgramFile, f + "Gone\\app.exe");
  EXPECT_EQ(read.Arguments, std::string(255, 'a'));
  EXPECT_EQ(read.Description, std::string(254, 'd') + "\xC3\xA9") << "never half a character";
  EXPECT_EQ(read.WorkingDirectory, f + "Gone\\") << "the target's folder when none was given";
}

TEST_F(ShellLinkTest, WriteShortcutTargetStartsAFreshShortcut) {
  TShellLink old{.LinkFile = f + "old.lnk",
                 .ProgramFile = f + "Gone\\old.exe",
                 .Arguments = "-old",
                 .WorkingDirectory = f,
                 .Description = "Old",
                 .HotKey = 0x0641};
  ASSERT_TRUE(old.Write(links));
  // Rewriting the target replaces the whole shortcut: the old arguments, description and hotkey
  // are gone, and the working folder becomes the new target's.
  ASSERT_TRUE(WriteShortcutTarget(links, f + "old.lnk", f + "Tools\\tool.exe"));
  TShellLink read = Read(f + "old.lnk");
  EXPECT_EQ(read.ProgramFile, f + "Tools\\tool.exe");
  EXPECT_EQ(read.WorkingDirectory, f + "Tools\\");
  EXPECT_EQ(read.Arguments, "");
  EXPECT_EQ(read.Description, "");
  EXPECT_EQ(read.HotKey, 0);
  EXPECT_EQ(GetShortcutTarget(links, f + "old.lnk"), f + "Tools\\tool.exe");

  EXPECT_FALSE(WriteShortcutTarget(links, f + "Missing\\new.lnk", f + "app.exe")) << "no folder to write in";
}

TEST_F(ShellLinkTest, WhatIsNoShortcutReadsEmpty) {
  // A file of arbitrary bytes, an empty file, a folder named like a shortcut and an absent path
  // must each read as no shortcut.
  world->WriteFile(f + "random.lnk", "\x4c\x00\x00\x00 random bytes \xff\xfe");
  world->WriteFile(f + "empty.lnk", "");
  world->files().MakeDirectory(f + "folder.lnk");
  for (const char* name : {"random.lnk", "empty.lnk", "folder.lnk", "missing.lnk"}) {
    // wsMaximized is set beforehand so the check can see that Read leaves the state alone when it
    // reads nothing.
    TShellLink link{.LinkFile = f + name, .WindowState = TWindowState::wsMaximized};
    link.Read(links);
    EXPECT_EQ(link.ProgramFile, "") << name;
    EXPECT_EQ(link.Arguments, "") << name;
    EXPECT_EQ(link.WindowState, TWindowState::wsMaximized) << name << ": no show command read";
  }
}

TEST(ShellLinkWindowState, MapsTheThreeShowCommandsOnly) {
  // The pairs 1, 6 and 3 map both ways; every other number checked gives nullopt rather than a
  // guessed state.
  for (auto [state, command] : {std::pair{TWindowState::wsNormal, 1}, std::pair{TWindowState::wsMinimized, 6},
                                std::pair{TWindowState::wsMaximized, 3}}) {
    EXPECT_EQ(ShowCommandOf(state), command);
    EXPECT_EQ(WindowStateOf(command), state);
  }
  for (int other : {0, 2, 4, 5, 7, 10}) EXPECT_EQ(WindowStateOf(other), std::nullopt) << other;
}

TEST_F(ShellLinkTest, InvalidShortcutTargets) {
  struct Case {
    std::string target;
    bool invalid;
  } cases[] = {
      {f + "app.exe", false},
      {f + "Tools", false},
      {f + "Tools\\", false},
      {f + "gone.exe", true},
      {"", true},
      {"A:\\setup.exe", false},  // the first floppy is never checked
      {"a:\\setup.exe", true},   // ... with case
      {"%SystemRoot%\\gone.exe", false},
      {"%systemroot%\\gone.exe", true},
      {"C:\\" + std::string(252, 'x'), false},  // 255 characters: perhaps cut, so not known to be gone
      {"C:\\" + std::string(251, 'x'), true},
  };
  // Traced: "C:\" plus 252 letters is 255 characters and is not called invalid, while the
  // 254-character missing path is.
  for (const Case& c : cases) EXPECT_EQ(IsInvalidShortcutTarget(world->files(), c.target), c.invalid) << c.target;
}

// Section and key names match without regard to case, spaces and quotes around the URL are
// dropped, the first URL wins, a URL in another section is ignored, a missing URL gives empty
// text, a long one is cut to 2047 characters, and Mark.url's leading bytes do not hide the
// section.
TEST_F(ShellLinkTest, InternetShortcuts) {
  struct Case {
    const char* name;
    std::string text;
    std::string url;
    std::string shownName;
  } cases[] = {
      {"News.url", "[InternetShortcut]\r\nURL=http://example.org/\r\n", "http://example.org/", "News"},
      {"a.url.URL", "[InternetShortcut]\r\nURL=x\r\n", "x", "a"},
      {"Case.url", "[DEFAULT]\r\nURL=http://wrong/\r\n[internetshortcut]\r\n  url = \"http://b/\"  \r\n",
       "http://b/", "Case"},
      {"First.url", "[InternetShortcut]\nURL=one\nURL=two\n", "one", "First"},
      {"None.url", "[InternetShortcut]\r\nIconIndex=1\r\n", "", "None"},
      {"Long.url", "[InternetShortcut]\r\nURL=" + std::string(3000, 'u') + "\r\n", std::string(2047, 'u'), "Long"},
      {"Mark.url", "\xEF\xBB\xBF[InternetShortcut]\r\nURL=http://\xC3\xA9/\r\n", "http://\xC3\xA9/", "Mark"},
  };
  for (const Case& c : cases) {
    world->WriteFile(f + c.name, c.text);
    InternetShortcutRow row = ReadInternetShortcut(world->files(), world->codec(), f + c.name);
    EXPECT_EQ(row.url, c.url) << c.name;
    EXPECT_EQ(row.name, c.shownName) << c.name;
    EXPECT_EQ(row.folder, f) << c.name;
    // Every row gets image 2 and starts unchecked, whatever the file holds.
    EXPECT_EQ(row.image, 2);
    EXPECT_FALSE(row.checked);
  }
  // A missing file gives an empty URL rather than an error.
  EXPECT_EQ(ReadInternetShortcut(world->files(), world->codec(), f + "missing.url").url, "");
}

}  // namespace
}  // namespace nx::test
