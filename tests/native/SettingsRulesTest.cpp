// The rules of the two settings windows that need no window.
#include <gtest/gtest.h>

#include "core/TextUtil.h"
#include "core/Texts.h"
#include "services/SettingsStore.h"
#include "settings/logic/AdvancedSettingsRules.h"
#include "settings/logic/SettingsRules.h"

namespace nx {
namespace {

TEST(SettingsRulesTest, DrivesAndTheFolderText) {
  // Only the drives found get entries. An entry is ticked when the saved letters include it, and A
  // is saved but not found, so it gets no entry.
  const auto entries = ScanDriveEntries({'C', 'E', 'F'}, DriveLettersFrom("FAC"));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].text, "C:\\");
  EXPECT_EQ(std::vector<bool>({entries[0].ticked, entries[1].ticked, entries[2].ticked}),
            std::vector<bool>({true, false, true}));
  EXPECT_EQ(ScanDrivesText(entries), "CF");  // list order; A, no fixed disk, is dropped
  // With nothing ticked the text is empty.
  EXPECT_EQ(ScanDrivesText({{"C:\\", false}}), "");
  EXPECT_EQ(WithTrailingBackslash("D:\\Backup"), "D:\\Backup\\");
  EXPECT_EQ(WithTrailingBackslash("D:\\Backup\\"), "D:\\Backup\\");
  // Empty text stays empty instead of becoming a lone backslash.
  EXPECT_EQ(WithTrailingBackslash(""), "");
}

TEST(SettingsRulesTest, FullScanRowsFollowTheirParents) {
  std::vector<std::string> captions;
  for (int i = 1; i <= kFullScanRows; ++i) captions.push_back(std::to_string(i));
  // Each character is one row's check. Row 4 is off, so its child row 5 is unchecked and disabled
  // even though its character is 1.
  TreeRows rows = FullScanRows(captions, "000011111111111111");
  EXPECT_EQ(rows[3].caption, "4");
  EXPECT_EQ(rows[3].children.at(0).caption, "5");
  EXPECT_FALSE(rows[3].children[0].checked);  // its parent is off
  EXPECT_FALSE(rows[3].children[0].checkBoxEnabled);
  EXPECT_TRUE(rows[4].children.at(0).checkBoxEnabled);
  // Writing back stores that forced 0 at position 5.
  EXPECT_EQ(FullScanText(rows), "000001111111111111");
  // A short text leaves the missing rows at 0.
  EXPECT_EQ(FullScanText(FullScanRows(captions, "11")), "110000000000000000");
}

TEST(SettingsRulesTest, HotKeyRowsSkipPosition24AndKeepItsCharacter) {
  const std::string captions = "a;b;c;d;e;f;g;h;i;j;k;l;m;n;o;p;q;r;s;t;u;v;w;Exit";
  // The 24 captions map to positions 1 to 23 and 25. Position 24 has no row, but its "!" is kept
  // when the text is written back.
  std::vector<HotKeyRow> rows = HotKeyRows(captions, "1DEFGHI2JKL3M4NOPQRSTUV!X");
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(rows[0].key, "Ctrl+1");
  EXPECT_EQ(rows[23].caption, "Exit");
  EXPECT_EQ(rows[23].position, 25);
  EXPECT_EQ(rows[23].key, "Ctrl+X");
  rows[23].key = "Ctrl+Q";
  EXPECT_EQ(HotKeysText(rows, "1DEFGHI2JKL3M4NOPQRSTUV!X"), "1DEFGHI2JKL3M4NOPQRSTUV!Q");

  std::vector<HotKeyRow> few = HotKeyRows(captions, "1D");
  EXPECT_EQ(few[1].key, "Ctrl+D");
  EXPECT_EQ(few[2].key, "");
  EXPECT_EQ(HotKeysText(few, "1D"), "1D");
  few[4].key = "Ctrl+Z";
  // Setting a key past the end of a short text fills the gap before it with E and F rather than
  // blanks.
  EXPECT_EQ(HotKeysText(few, "1D"), "1DEFZ");
  EXPECT_EQ(HotKeyChoices().size(), 36u);
  EXPECT_EQ(HotKeyChoices().back(), "Ctrl+Z");
}

TEST(SettingsRulesTest, MasksAndCookieEntries) {
  // Colon, semicolon, backslash and bar are refused. A mask that matches every file, or a blank
  // mask, is refused as EveryFile, but the character test comes first: "*.*;" gives Character.
  for (auto [mask, refusal] : {std::pair{"*.log", MaskRefusal::None},
                               {"a:b", MaskRefusal::Character},
                               {"a;b", MaskRefusal::Character},
                               {"a\\b", MaskRefusal::Character},
                               {"*|*", MaskRefusal::Character},
                               {"*.*", MaskRefusal::EveryFile},
                               {"  ", MaskRefusal::EveryFile},
                               {"*.*;", MaskRefusal::Character}})
    EXPECT_EQ(RefusalOf(mask), refusal) << mask;
  std::array<std::string, kTempMaskSlots> masks{"*.BAK", "*.OLD", "", "*.TMP"};
  // An empty slot ends the list, so "*.TMP" after it is dropped.
  EXPECT_EQ(MaskEntries(masks), (std::vector<std::string>{"*.BAK", "*.OLD"}));
  using List = std::vector<std::string>;
  EXPECT_EQ(CookieEntries("a;b;"), (List{"a", "b"}));
  EXPECT_EQ(CookieEntries("a;b"), (List{"a", "b"}));
  // One trailing ";" is dropped, a leading ";" gives an empty first entry, and empty text gives no
  // entries.
  EXPECT_EQ(CookieEntries(";a"), (List{"", "a"}));
  EXPECT_EQ(CookieEntries(""), List{});
}

}  // namespace
}  // namespace nx
