// The advanced settings window in-process on the test prefix's registry.
// The full scan at Windows start is never left registered: Wine starts Run
// entries at its next session.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/Texts.h"
#include "services/SettingsStore.h"
#include "settings/uAdvancedsettings.h"
#include "tests/support/SetupDefaults.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/ModalActions.h"
#include "tests/wine/WineSupport.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32Registry.h"

namespace nx::test {
namespace {

// A program path that names nothing. The autostart test writes it into the real Run key, so a Wine
// session started later finds nothing to launch.
constexpr const char* kHarmlessProgram = "C:\\NeatrixTest\\NoSuchProgram.exe";

// Each test starts from the setup defaults plus a fixed FullScan string and three cookie
// exclusions. It then builds the window through Open, and the destructor removes the autostart Run
// value.
class AdvancedSettingsWindowTest : public testing::Test {
protected:
  AdvancedSettingsWindowTest() {
    key = WriteSetupDefaults(registry);
    // Eighteen characters, twelve of them 1 and six 0; the first test expects twelve ticked
    // top-level rows and every sub-item unticked.
    key->WriteString("FullScan", "111101010101011110");
    key->WriteString("ExcludeCookies", "a.example;b.example;c.example");
  }
  ~AdvancedSettingsWindowTest() override {
    // Runs even when a test fails part way, so a ticked autostart never stays registered for
    // Wine's next session.
    if (auto run = registry.OpenKey(RootKey::CurrentUser, kRunKey, false)) run->DeleteValue(kAutoScanValue);
  }

  // The tests write their settings before this call, because the window shows what it read when it
  // was built.
  void Open(AdvancedPage page = AdvancedPage::Default) {
    form = std::make_unique<TfrmAdvancedSettings>(context, page);
    form->Show();
  }
  // A missing value reads as "(missing)", so a failed comparison shows the absence rather than an
  // empty string.
  std::string Stored(const char* name) { return key->ReadString(name).value_or("(missing)"); }
  // nullopt when either the Run key or the value is absent; otherwise the stored command.
  std::optional<std::string> RunValue() {
    auto run = registry.OpenKey(RootKey::CurrentUser, kRunKey, false);
    if (!run || !run->ValueExists(kAutoScanValue)) return std::nullopt;
    return run->ReadString(kAutoScanValue);
  }
  // Calls the row's handler after setting the tick, as a click would, so the window reacts as it
  // does to the user.
  void UserTicks(gui::TreeListPath path, bool ticked) {
    form->clbFSItems->SetChecked(path, ticked);
    form->clbFSItems->onItemChecked(path);
  }

  // Declared before context, which takes world->folder(); members are built in declaration order,
  // so the fresh folder exists first.
  std::unique_ptr<TestWorld> world = MakeTestWorld();
  Win32Registry registry;
  Win32FileSystem files;
  std::unique_ptr<RegistryKey> key;
  std::vector<std::string> helpTopics;
  // Captions are the section code in brackets, for example "[SC]", so tests can tell rows apart by
  // code; help requests land in helpTopics.
  AdvancedSettingsContext context{registry,
                                  files,
                                  world->folder(),
                                  kHarmlessProgram,
                                  [](SectionCode code) { return "[" + std::string(CodeText(code)) + "]"; },
                                  [this](const std::string& topic) { helpTopics.push_back(topic); }};
  std::unique_ptr<TfrmAdvancedSettings> form;
};

TEST_F(AdvancedSettingsWindowTest, FullScanRowsTickedFromTheSettingWithSubItemsUnderTheirParents) {
  Open();
  const TreeRows& rows = form->clbFSItems->Rows();
  ASSERT_EQ(rows.size(), 12u);  // six of the 18 are sub-items
  std::vector<std::string> ticked;
  for (const TreeRow& row : rows) {
    if (row.checked) ticked.push_back(row.caption);
    for (const TreeRow& child : row.children) {
      EXPECT_FALSE(child.checked) << child.caption;
      EXPECT_TRUE(child.checkBoxEnabled) << child.caption;
    }
  }
  // Captions of the ticked top-level rows, in row order.
  EXPECT_EQ(ticked, (std::vector<std::string>{"[SC]", "[IP]", "[TF]", "[RB]", "[CA]", "[CO]", "[FA]", "[HI]", "[UE]",
                                              "[AS]", "[DF]", "[AC]"}));
  // Sub-items keep their own captions instead of a bracketed code.
  EXPECT_EQ(rows[4].children[0].caption, "Delete cache");
  EXPECT_EQ(rows[5].children[0].caption, "Delete cookies");
  EXPECT_EQ(rows[3].children[0].caption, "Empty recycle bin");
  EXPECT_TRUE(form->rbGeneral->Checked());
  EXPECT_FALSE(form->Modified());
}

TEST_F(AdvancedSettingsWindowTest, UntickingAParentClearsAndLocksItsSubItemInWhatApplyWrites) {
  // With these characters row 3's sub-item starts ticked. Unticking row 3 clears both of them:
  // characters four and five become 0 in the string Apply stores.
  key->WriteString("FullScan", "111111010101011111");
  Open();
  UserTicks({3}, false);
  EXPECT_FALSE(form->clbFSItems->Rows()[3].children[0].checked);
  EXPECT_FALSE(form->clbFSItems->Rows()[3].children[0].checkBoxEnabled);
  EXPECT_TRUE(form->Modified());
  form->btnApplyClick();
  EXPECT_EQ(Stored("FullScan"), "111001010101011111");
  UserTicks({3}, true);
  EXPECT_TRUE(form->clbFSItems->Rows()[3].children[0].checkBoxEnabled);
}

TEST_F(AdvancedSettingsWindowTest, MasksForNoFileOrEveryFileAreRefusedAndTheRestStoredUpperCase) {
  Open(AdvancedPage::TemporaryFiles);
  const std::string characters = Text(Str::AdvMaskCharacters), everyFile = Text(Str::AdvMaskEveryFile);
  // Each entry pairs a rejected mask with the message it must raise: forbidden characters, or a
  // mask that matches every file, where a blank one counts as that.
  for (auto [mask, told] : {std::pair{"a:b", characters},
                            {"a;b", characters},
                            {"*.t|p", characters},
                            {"*", everyFile},
                            {"*.*", everyFile},
                            {"  ", everyFile}}) {
    form->edTempFileMask->SetText(mask);
    DismissNextDialog("Message", 1);
    form->AddMask();
    EXPECT_EQ(LastDismissedText(), told) << mask;
    // A refused mask stays in the edit box for the user to correct.
    EXPECT_EQ(form->edTempFileMask->GetText(), mask);
  }
  // Still only the four default masks, and nothing to apply.
  EXPECT_EQ(form->clbTempMasks->Rows().size(), 4u);
  EXPECT_FALSE(form->btnApply->Enabled());
  form->edTempFileMask->SetText("*.log");
  form->AddMask();
  EXPECT_EQ(form->edTempFileMask->GetText(), "");
  form->edTempFileMask->SetText("*.log");
  form->AddMask();  // duplicates are accepted
  form->btnApplyClick();
  // Stored masks are upper-cased and each ends in a semicolon, the duplicate included.
  EXPECT_EQ(Stored("masks"), "*.BAK;*.OLD;*.TMP;*.*~*;*.LOG;*.LOG;");

  form->clbTempMasks->Select({0});
  // The first prompt, answered with 2, keeps the mask. The second, answered with 1, removes *.BAK,
  // leaving five of the six.
  DismissNextDialog("Delete?", 2);
  form->DeleteMask();
  DismissNextDialog("Delete?", 1);
  form->DeleteMask();
  EXPECT_EQ(LastDismissedText(), "Are you sure you want to remove the file mask ?");
  EXPECT_EQ(form->clbTempMasks->Rows().size(), 5u);
  EXPECT_EQ(form->clbTempMasks->Rows()[0].caption, "*.OLD");
}

TEST_F(AdvancedSettingsWindowTest, TheAutostartValueIsWrittenOnceAndDeleted) {
  Open();
  ASSERT_FALSE(form->cbAutostart->Checked());
  ClickNow(*form->cbAutostart);
  form->btnApplyClick();
  // Apply writes the program path followed by " -Scan".
  EXPECT_EQ(RunValue(), std::string(kHarmlessProgram) + " -Scan");
  auto run = registry.OpenKey(RootKey::CurrentUser, kRunKey, false);
  // A foreign value now sits under the same name; the next Apply leaves it alone because the tick
  // has not changed since the last Apply.
  run->WriteString(kAutoScanValue, "left alone");
  form->btnApplyClick();
  EXPECT_EQ(RunValue(), "left alone");
  ClickNow(*form->cbAutostart);
  form->btnApplyClick();
  // Unticking deletes the value outright.
  EXPECT_EQ(RunValue(), std::nullopt);
}

TEST_F(AdvancedSettingsWindowTest, ApplyWithoutChangesRewritesEveryValue) {
  key->WriteInteger("NS6xCache", 1);
  key->WriteString("KWScan", "101010");
  key->WriteInteger("MinDups", 7);
  key->WriteInteger("DupsByContent", 1);
  Open();
  // Deleting the values after Open leaves only the window's copy, so whatever Stored finds
  // afterwards was written by Apply.
  for (const char* name : {"masks", "WinTmp", "ZeroLength", "FullScan", "HotTrack", "HotKeys", "MinDups",
                           "DupsByContent", "ExcludeCookies", "KWScan"})
    key->DeleteValue(name);
  form->btnApplyClick();
  EXPECT_EQ(Stored("masks"), "*.BAK;*.OLD;*.TMP;*.*~*;");
  EXPECT_EQ(Stored("FullScan"), "111101010101011110");
  EXPECT_EQ(Stored("HotKeys"), "1DEFGHI2JKL3M4NOPQRSTUVWX");
  // The cookie list comes back with a trailing semicolon, although the fixture wrote none.
  EXPECT_EQ(Stored("ExcludeCookies"), "a.example;b.example;c.example;");
  EXPECT_EQ(Stored("KWScan"), "101010");
  EXPECT_EQ(key->ReadInteger("MinDups"), 7);
  EXPECT_EQ(key->ReadInteger("DupsByContent"), 1);
  EXPECT_EQ(key->ReadInteger("WinTmp"), 1);
  EXPECT_EQ(key->ReadInteger("ZeroLength"), 0);
  EXPECT_EQ(key->ReadInteger("HotTrack"), 1);
  EXPECT_EQ(key->ReadInteger("NS6xCache"), 1);
  EXPECT_EQ(key->ReadInteger("NS4xCache"), 0);
  EXPECT_EQ(key->ReadInteger("OP6xCache"), 0);
  EXPECT_FALSE(form->Modified());
}

TEST_F(AdvancedSettingsWindowTest, DuplicatesPageKeepsTwoToNinetyNineAndAppliesTheContentBox) {
  Open(AdvancedPage::DuplicateFiles);
  // Typed text is clamped into 2..99: "1" and empty text give 2, and "150" gives 99.
  for (auto [typed, value] : {std::pair{"1", 2}, {"2", 2}, {"99", 99}, {"150", 99}, {"", 2}}) {
    form->seMinimumDups->SetText(typed);
    EXPECT_EQ(form->seMinimumDups->Value(), value) << typed;
  }
  // SetValue is clamped too, so 120 is stored as 99.
  form->seMinimumDups->SetValue(120);
  form->btnApplyClick();
  EXPECT_EQ(key->ReadInteger("MinDups"), 99);
  EXPECT_EQ(key->ReadInteger("DupsByContent"), 0);

  // Ticking the box is a change to apply; applied, the content rule is on.
  ClickNow(*form->cbDupsByContent);
  EXPECT_TRUE(form->Modified());
  form->btnApplyClick();
  EXPECT_EQ(key->ReadInteger("DupsByContent"), 1);
}

TEST_F(AdvancedSettingsWindowTest, CookieDeleteNeedsASelection) {
  Open(AdvancedPage::Cookies);
  EXPECT_EQ(form->CurrentPage(), static_cast<int>(AdvancedPage::Cookies));
  EXPECT_TRUE(form->rbCookies->Checked());
  EXPECT_TRUE(form->pages[static_cast<int>(AdvancedPage::Cookies)]->Visible());
  DismissNextDialog("Message", 1);
  // With no row selected the delete only shows a message.
  form->DeleteCookie();
  EXPECT_EQ(LastDismissedText(), "Nothing is selected!");
  // Row 1 is b.example, the middle one of the three.
  form->clbExcludeCookies->Select({1});
  form->DeleteCookie();
  form->btnApplyClick();
  EXPECT_EQ(Stored("ExcludeCookies"), "a.example;c.example;");
}

TEST_F(AdvancedSettingsWindowTest, AHotKeyRowTakesTheKeyChosenInTheDropDown) {
  Open();
  // FormKeyDown is called through the gui::Form reference.
  gui::Form& keys = *form;
  form->clbHotkeys->Select({1});
  form->clbHotkeys->onSelectedChange({1});
  EXPECT_EQ(form->cbHotkeys->ItemIndex(), 13);  // Ctrl+D
  form->cbHotkeys->SetItemIndex(35);
  form->cbHotkeys->onChange();  // without the focus: nothing
  EXPECT_FALSE(form->Modified());
  // A change counts as the user's only while the drop-down has the focus.
  SetFocus(form->cbHotkeys->Handle());
  form->cbHotkeys->onChange();
  // Item 35 shows as Ctrl+Z. In the stored string, this row's letter D becomes Z.
  EXPECT_EQ(form->clbHotkeys->Rows()[1].columns.at(0), "Ctrl+Z");
  form->btnApplyClick();
  EXPECT_EQ(Stored("HotKeys"), "1ZEFGHI2JKL3M4NOPQRSTUVWX");

  form->ShowPage(static_cast<int>(AdvancedPage::TemporaryFiles));
  SetFocus(form->edTempFileMask->Handle());
  form->edTempFileMask->SetText("*.dmp");
  // Return in the mask box adds the mask, and Delete in the cookie list tries a delete; both
  // report the key as handled.
  EXPECT_TRUE(keys.FormKeyDown(VK_RETURN, false, false, false));
  EXPECT_EQ(form->clbTempMasks->Rows().back().caption, "*.dmp");
  form->ShowPage(static_cast<int>(AdvancedPage::Cookies));
  SetFocus(form->clbExcludeCookies->Handle());
  DismissNextDialog("Message", 1);
  EXPECT_TRUE(keys.FormKeyDown(VK_DELETE, false, false, false));
  EXPECT_EQ(LastDismissedText(), "Nothing is selected!");
}

TEST_F(AdvancedSettingsWindowTest, ClosingWithChangesAsksAndNoKeepsTheWindowOpen) {
  Open();
  ClickNow(*form->cbHotTrack);
  // Button 2 on the Verify prompt keeps the window open; button 1 lets it close.
  DismissNextDialog("Verify", 2);
  form->Close();
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  DismissNextDialog("Verify", 1);
  form->Close();
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
  EXPECT_EQ(key->ReadInteger("HotTrack"), 1);
}

TEST_F(AdvancedSettingsWindowTest, TheFirstWhatsThisHidesTheTip) {
  Open();
  EXPECT_TRUE(form->lblTipHint->Visible());
  // Moving the mouse over the hot-track box first gives What's This a control to explain.
  SendMessageW(form->cbHotTrack->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  form->whatsThis.Show();
  EXPECT_FALSE(form->lblTipHint->Visible());
  EXPECT_EQ(helpTopics, std::vector<std::string>{"tempfiles"});
}

}  // namespace
}  // namespace nx::test
