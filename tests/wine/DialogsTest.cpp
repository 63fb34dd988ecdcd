// The program's own dialogs in-process, under Wine's null display driver.
// Each test acts on a dialog from inside its modal loop, as a user would:
// clicks on its buttons and keys sent to the focused control.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/uConfirmDelete.h"
#include "app/uDeletefileDialog.h"
#include "app/uInfo.h"
#include "app/uInput.h"
#include "app/uMultiSelect.h"
#include "core/Texts.h"
#include "dialogs/uMsgFrm.h"
#include "tests/wine/KeyboardFocus.h"
#include "tests/wine/ModalActions.h"
#include "win32/WideText.h"
#include "wingui/Application.h"

namespace nx::test {
namespace {

// Posts rather than sends, so WM_CLOSE is handled inside the dialog's own modal loop, as a click
// on the close box would be.
void CloseBox(const gui::Form& form) {
  PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
}

// WhenShown leaves an action pending until the expected dialog appears. TearDown fails the test if
// it never ran, then clears it so the action cannot fire in a later test.
class DialogTest : public testing::Test {
protected:
  void TearDown() override {
    EXPECT_FALSE(pendingAction) << "the dialog was never shown";
    StopPendingAction();
  }
};

// How a test ends a dialog.
enum class Ending { Left, Right, Escape, Enter, CloseBox };

// Ends a shown dialog the way a user would.
void End(Ending ending, const gui::Control& left, const gui::Control& right, const gui::Form& form) {
  // Left and Right click a given control. Escape and Enter go to whichever control has focus, so
  // their outcome depends on the dialog's focus and default-button handling.
  switch (ending) {
    case Ending::Left:
      Click(left);
      break;
    case Ending::Right:
      Click(right);
      break;
    case Ending::Escape:
      PressKey(VK_ESCAPE);
      break;
    case Ending::Enter:
      PressKey(VK_RETURN);
      break;
    case Ending::CloseBox:
      CloseBox(form);
      break;
  }
}

using DialogMessageBox = DialogTest;

TEST_F(DialogMessageBox, AnswersWithTheButtonOrZero) {
  struct Case {
    bool showLeft;
    Ending ending;
    int answer;
  };
  for (const Case& c : std::vector<Case>{{true, Ending::Left, 1},
                                         {true, Ending::Right, 2},
                                         {true, Ending::Escape, 0},
                                         {true, Ending::CloseBox, 0},
                                         {true, Ending::Enter, 1},  // focus on the left button
                                         {false, Ending::Enter, 2}}) {
    WhenShown<TfrmMsg>([&c](TfrmMsg& form) {
      EXPECT_EQ(GetFocus(), c.showLeft ? form.but1->Handle() : form.btn2->Handle());
      End(c.ending, *form.but1, *form.btn2, form);
    });
    EXPECT_EQ(ShowMsg("Delete?", "Sure?", "Yes", "No", c.showLeft, true), c.answer)
        << c.showLeft << " " << static_cast<int>(c.ending);
  }
}

// ShowNotice uses the same form with the left button hidden and the right one captioned OK.
TEST_F(DialogMessageBox, NoticeHasOnlyOk) {
  WhenShown<TfrmMsg>([](TfrmMsg& form) {
    EXPECT_EQ(form.GetText(), "Message");
    EXPECT_EQ(form.lblMsg->GetText(), "Done & dusted");
    EXPECT_FALSE(form.but1->Visible());
    EXPECT_TRUE(form.btn2->Visible());
    EXPECT_EQ(form.btn2->GetText(), "OK");
    Click(*form.btn2);
  });
  ShowNotice("Done & dusted");
}

// Worked layout: the buttons sit 8 pixels above the client bottom, top 139 - 8 - 21 = 110. The
// right button ends 8 from the right edge, left 409 - 90 = 319. The left button is 10 pixels
// before it, at 219.
TEST_F(DialogMessageBox, FixedLayout) {
  TfrmMsg form;
  RECT client;
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(client.right, 417);
  EXPECT_EQ(client.bottom, 139);
  auto style = GetWindowLongW(form.Handle(), GWL_STYLE);
  EXPECT_FALSE(style & (WS_SYSMENU | WS_THICKFRAME));
  gui::Bounds label = form.lblMsg->GetBounds(), left = form.but1->GetBounds(), right = form.btn2->GetBounds();
  EXPECT_EQ(label.width, 401);
  EXPECT_EQ(label.height, 89);
  EXPECT_LE(label.top + label.height, left.top);  // a long text never runs under the buttons
  for (const gui::Bounds& button : {left, right}) {
    EXPECT_EQ(button.width, 90);
    EXPECT_EQ(button.height, 21);
    EXPECT_EQ(button.top, 139 - 8 - 21);
  }
  EXPECT_EQ(left.left + 90 + 10, right.left);
  EXPECT_EQ(right.left + 90, 417 - 8);
}

// A text taller than the 89-pixel label first grows the box. Only when the grown box would leave
// the work area does a scrolling text box replace the label.
TEST_F(DialogMessageBox, ALongTextGrowsTheBoxAndShowsItsLastLine) {
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  auto inWorkArea = [&](const TfrmMsg& form) {
    RECT window;
    GetWindowRect(form.Handle(), &window);
    return window.top >= work.top && window.bottom <= work.bottom && window.left >= work.left &&
           window.right <= work.right;
  };
  auto clientHeight = [](const TfrmMsg& form) {
    RECT client;
    GetClientRect(form.Handle(), &client);
    return static_cast<int>(client.bottom);
  };

  TfrmMsg shortText;
  shortText.SetMessage("Done.");
  // "Done." fits the label, so the client height stays 139.
  EXPECT_EQ(clientHeight(shortText), 139) << "a text that fits keeps the size";

  // A multi-line text taller than the label but short enough to fit in a grown box.
  std::string lines = Text(Str::UpdateCheckFailed);
  TfrmMsg grown;
  grown.SetMessage(lines);
  gui::Bounds label = grown.lblMsg->GetBounds(), button = grown.btn2->GetBounds();
  // The label is at least as tall as the text measured at the label's 401-pixel width, with the
  // button still 8 pixels from the new bottom and no text box created.
  EXPECT_GE(label.height, grown.lblMsg->TextHeight(lines, 401)) << "the last line shows";
  EXPECT_GT(clientHeight(grown), 139);
  EXPECT_LE(label.top + label.height, button.top);
  EXPECT_EQ(button.top, clientHeight(grown) - 8 - 21);
  EXPECT_FALSE(grown.memMsg);
  EXPECT_TRUE(inWorkArea(grown));

  std::string endless;
  // 400 lines are taller than any work area, so this text needs the scrolling box.
  for (int i = 1; i <= 400; ++i) endless += "Line " + std::to_string(i) + "\n";
  endless += "The last line";
  TfrmMsg scrolling;
  scrolling.SetMessage(endless);
  EXPECT_TRUE(inWorkArea(scrolling));
  ASSERT_TRUE(scrolling.memMsg);
  EXPECT_FALSE(scrolling.lblMsg->Visible());
  // The text box shows "\n" as "\r\n", and its text ends with the last two lines given.
  EXPECT_TRUE(scrolling.memMsg->GetText().ends_with("Line 400\r\nThe last line"));
  EXPECT_TRUE(GetWindowLongW(scrolling.memMsg->Handle(), GWL_STYLE) & WS_VSCROLL) << "the rest scrolls into view";
}

using DialogInput = DialogTest;

// The edit box starts with the initial text and has focus. The test types a new path each time,
// but InputValue returns it only for OK or Enter; Cancel, Escape and the close box give back the
// initial text.
TEST_F(DialogInput, EditedTextOnlyAfterOk) {
  struct Case {
    std::string initial;
    Ending ending;
    std::string result;
  };
  for (const Case& c : std::vector<Case>{{"C:\\old.exe", Ending::Left, "C:\\new.exe"},
                                         {"C:\\old.exe", Ending::Enter, "C:\\new.exe"},
                                         {"C:\\old.exe", Ending::Right, "C:\\old.exe"},
                                         {"C:\\old.exe", Ending::Escape, "C:\\old.exe"},
                                         {"", Ending::Right, ""},
                                         {"", Ending::CloseBox, ""}}) {
    WhenShown<TfrmInput>([&c](TfrmInput& form) {
      EXPECT_EQ(form.edInput->GetText(), c.initial);
      EXPECT_EQ(GetFocus(), form.edInput->Handle());
      form.edInput->SetText("C:\\new.exe");
      End(c.ending, *form.btnOk, *form.btnCancel, form);
    });
    EXPECT_EQ(InputValue(c.initial), c.result) << "'" << c.initial << "' " << static_cast<int>(c.ending);
  }
}

using DialogConfirmDelete = DialogTest;

// An exact repeat is dropped, but "A.txt" differs from "a.txt" only in case and is kept, so
// duplicates are compared case-sensitively. The three rows stay in the order they were added.
TEST_F(DialogConfirmDelete, ListsEachItemOnce) {
  TfrmConfirmDelete form;
  form.Clear();
  form.SetFolder("C:\\Temp");
  for (const char* item : {"C:\\Temp\\a.txt", "C:\\Temp\\A.txt", "C:\\Temp\\a.txt", "C:\\Temp\\sub"})
    form.AddItem(item);
  ASSERT_EQ(form.lbConfirm->Count(), 3);
  EXPECT_EQ(form.lbConfirm->Item(0), "C:\\Temp\\a.txt");
  EXPECT_EQ(form.lbConfirm->Item(1), "C:\\Temp\\A.txt");
  EXPECT_EQ(form.lbConfirm->Item(2), "C:\\Temp\\sub");
  EXPECT_EQ(form.lblFoldername->GetText(), "C:\\Temp");
  // Clearing empties the list for the next use.
  form.Clear();
  form.AddItem("C:\\Temp\\a.txt");
  EXPECT_EQ(form.lbConfirm->Count(), 1);
}

// The labels start with folder wording, and UseKeyTexts swaps in registry-key wording.
TEST_F(DialogConfirmDelete, FolderTextsUntilKeyTextsReplaceThem) {
  TfrmConfirmDelete form;
  EXPECT_EQ(form.GetText(), "Verify");
  EXPECT_EQ(form.Label1->GetText(), "In order to delete folder:");
  EXPECT_EQ(form.Label2->GetText(), "the following files (and folders) must be deleted:");
  EXPECT_EQ(form.Label3->GetText(), "Click OK to delete the above or click Cancel to leave the files");
  form.UseKeyTexts();
  EXPECT_EQ(form.Label1->GetText(), "In order to delete key:");
  EXPECT_EQ(form.Label2->GetText(), "the following values (and subkeys) must be deleted:");
  EXPECT_EQ(form.Label3->GetText(), "Click OK to delete the above or click Cancel to leave the values.");
}

TEST_F(DialogConfirmDelete, OnlyOkGoesAheadAcrossReuses) {
  // One window for every use: an earlier OK must not leak into the next answer.
  TfrmConfirmDelete form;
  struct Case {
    Ending ending;
    bool goAhead;
  };
  // Left is Cancel and Right is OK here. Enter answers true like OK, and Tag follows each answer
  // as 1 or 0, so an OK from an earlier use never carries over.
  for (const Case& c : std::vector<Case>{{Ending::Right, true},
                                         {Ending::CloseBox, false},
                                         {Ending::Right, true},
                                         {Ending::Left, false},
                                         {Ending::Right, true},
                                         {Ending::Escape, false},
                                         {Ending::Enter, true}}) {
    WhenShown<TfrmConfirmDelete>(
        [&c](TfrmConfirmDelete& shown) { End(c.ending, *shown.btnCancel, *shown.btnOK, shown); });
    form.Clear();
    form.AddItem("HKEY_CURRENT_USER\\Software\\Old\\Value");
    EXPECT_EQ(form.Confirm(), c.goAhead) << static_cast<int>(c.ending);
    EXPECT_EQ(form.Tag, c.goAhead ? 1 : 0);
  }
}

using DialogInformation = DialogTest;

// The message box gets the scrolling text box and its left button too, so every control it can
// show is among the tab stops.
TEST_F(DialogInformation, TabVisitsEveryControlOfEveryDialogAndComesBack) {
  std::string endless;
  for (int i = 0; i < 400; ++i) endless += "A line\n";
  TfrmMsg message;
  message.SetMessage(endless);  // the scrolling text box too
  message.but1->SetVisible(true);
  TfrmConfirmDelete confirm;
  confirm.AddItem("C:\\Old\\file.dat");
  TfrmInput input;
  TfrmMultiSelect multiSelect;
  TfrmDeleteFileDialog readOnly;
  TfrmInformation information;
  const std::vector<std::pair<const char*, gui::Form*>> dialogs{
      {"message", &message},         {"confirm", &confirm},      {"input", &input},
      {"multiselect", &multiSelect}, {"read-only", &readOnly}, {"information", &information}};
  for (const auto& [name, dialog] : dialogs) {
    dialog->Show();
    std::set<HWND> stops = TabStops(dialog->Handle());
    ASSERT_GE(stops.size(), 2u) << name;
    // From each stop, Tab and Shift+Tab must reach every stop and end back at the start, so no
    // control traps focus or is skipped.
    for (HWND start : stops) {
      for (bool backwards : {false, true}) {
        std::vector<HWND> cycle = TabCycle(start, backwards);
        EXPECT_EQ(std::set<HWND>(cycle.begin(), cycle.end()), stops) << name << ", backwards " << backwards;
        EXPECT_EQ(cycle.back(), start) << name;
      }
    }
    // Hidden before the next dialog is shown.
    ShowWindow(dialog->Handle(), SW_HIDE);
  }
}

// From the text box the cycle is exactly Close then the text box, so Tab moves focus out of the
// box in both directions.
TEST_F(DialogInformation, TabLeavesTheTextBoxBothWays) {
  TfrmInformation form;
  form.Show();
  for (bool backwards : {false, true}) {
    std::vector<HWND> cycle = TabCycle(form.memInfo->Handle(), backwards);
    EXPECT_EQ(cycle, (std::vector<HWND>{form.btnClose->Handle(), form.memInfo->Handle()})) << backwards;
  }
}

// The button is misplaced before each use to prove ShowInformation places it again. Worked
// example: a 297-wide form puts it at 148 - 32 = 116, 8 from the top.
TEST_F(DialogInformation, ShowsTheTextAndPlacesCloseEachTime) {
  TfrmInformation form;
  for (Ending ending : {Ending::Escape, Ending::Left}) {
    form.btnClose->SetBounds({0, 0, 10, 10});  // wherever a previous use left it
    WhenShown<TfrmInformation>([ending](TfrmInformation& shown) {
      EXPECT_EQ(shown.GetText(), "Information about multiselect");
      EXPECT_EQ(shown.memInfo->GetText(), "First line\r\nSecond line");
      gui::Bounds button = shown.btnClose->GetBounds();
      EXPECT_EQ(button.left, shown.GetBounds().width / 2 - 32);
      EXPECT_EQ(button.top, 8);
      EXPECT_EQ(button.width, 75);
      EXPECT_EQ(button.height, 23);
      if (ending == Ending::Escape)
        PressKey(VK_ESCAPE);
      else
        Click(*shown.btnClose);
    });
    form.ShowInformation("Information about multiselect", "First line\r\nSecond line");
    EXPECT_FALSE(IsWindowVisible(form.Handle()));
  }
}

using DialogMultiSelect = DialogTest;

// The second position puts the other window past the right edge, so the dialog must be pushed back
// inside the work area. Centring is checked only when the other window fits, comparing left+right
// sums so there is no halving to round.
TEST_F(DialogMultiSelect, OpensOverAWindowAndInsideTheWorkArea) {
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  TfrmMultiSelect form, other;
  for (int left : {static_cast<int>(work.left) + 10, static_cast<int>(work.right) - 60}) {
    SetWindowPos(other.Handle(), nullptr, left, work.top + 10, 640, 480, SWP_NOZORDER);
    form.CenterOver(other.Handle());
    RECT shown, over;
    GetWindowRect(form.Handle(), &shown);
    GetWindowRect(other.Handle(), &over);
    EXPECT_TRUE(shown.left >= work.left && shown.right <= work.right && shown.top >= work.top &&
                shown.bottom <= work.bottom)
        << left;
    if (over.right <= work.right) {
      EXPECT_EQ(shown.left + shown.right, over.left + over.right) << "centred";
    }
  }
}

// rbCheck is chosen by default. Each Apply calls onApply with the radio choice and the mask while
// the mask, Apply and Close are disabled and the busy cursor is on. The dialog stays open for
// further clicks, and everything is re-enabled and the cursor reset afterwards.
TEST_F(DialogMultiSelect, ApplyForwardsTheChoiceAndStaysOpen) {
  TfrmMultiSelect form;
  EXPECT_TRUE(form.rbCheck->Checked());
  EXPECT_FALSE(form.rbUncheck->Checked());
  struct Applied {
    bool check;
    std::string mask;
    bool controlsEnabled, busy;
  };
  std::vector<Applied> applied;
  form.onApply = [&](bool check, const std::string& mask) {
    applied.push_back({check, mask, form.edMask->Enabled() || form.btnApply->Enabled() || form.btnClose->Enabled(),
                       gui::BusyCursor()});
  };
  WhenShown<TfrmMultiSelect>([](TfrmMultiSelect& shown) {
    shown.edMask->SetText("*.tmp");
    Click(*shown.btnApply);
    Click(*shown.rbUncheck);
    Click(*shown.btnApply);
    Click(*shown.btnClose);
  });
  form.ShowModal();
  ASSERT_EQ(applied.size(), 2u);
  EXPECT_TRUE(applied[0].check);
  EXPECT_FALSE(applied[1].check);
  for (const Applied& a : applied) {
    EXPECT_EQ(a.mask, "*.tmp");
    EXPECT_FALSE(a.controlsEnabled);
    EXPECT_TRUE(a.busy);
  }
  EXPECT_TRUE(form.edMask->Enabled() && form.btnApply->Enabled() && form.rbCheck->Enabled());
  EXPECT_FALSE(gui::BusyCursor());
}

// The Help button and F1 pressed in the mask field both call onHelp, so helps reaches 2. Escape
// then hides the dialog.
TEST_F(DialogMultiSelect, HelpByButtonAndF1EscapeCloses) {
  TfrmMultiSelect form;
  int helps = 0;
  form.onHelp = [&] { ++helps; };
  WhenShown<TfrmMultiSelect>([](TfrmMultiSelect& shown) {
    Click(*shown.btnHelp);
    SetFocus(shown.edMask->Handle());
    PressKey(VK_F1);
    PressKey(VK_ESCAPE);
  });
  form.ShowModal();
  EXPECT_EQ(helps, 2);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
}

using DialogDeleteFile = DialogTest;

// Reads the title through Win32 into a 256-character buffer, so longer titles are cut.
std::string Caption(const gui::Form& form) {
  wchar_t text[256];
  GetWindowTextW(form.Handle(), text, 256);
  return Narrow(text);
}

// After Reset the title is "Delete?" and Tag is None. The four buttons must run left to right in
// this order.
TEST_F(DialogDeleteFile, EachButtonAnswersEnterMeansYesAndClosingMeansNo) {
  TfrmDeleteFileDialog dialog;
  dialog.Reset();
  EXPECT_EQ(Caption(dialog), "Delete?");
  EXPECT_EQ(dialog.Tag, ReadOnlyAnswer::None);
  std::vector<gui::Button*> buttons{dialog.btnYes.get(), dialog.btnNo.get(), dialog.btnYesToAll.get(),
                                    dialog.btnNoToAll.get()};
  std::vector<std::string> captions;
  for (size_t i = 0; i < buttons.size(); ++i) {
    captions.push_back(buttons[i]->GetText());
    if (i > 0) {
      EXPECT_GT(buttons[i]->GetBounds().left, buttons[i - 1]->GetBounds().left);
    }
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Yes", "No", "Yes to all", "No to all"}));

  struct Case {
    int button;  // -1 Enter, -2 Escape
    ReadOnlyAnswer answer;
  };
  // Each button gives its own answer, Enter answers Yes and Escape answers No, and Tag holds the
  // same answer. The message is shown exactly as passed.
  for (const Case& c : std::vector<Case>{{0, ReadOnlyAnswer::Yes},
                                         {1, ReadOnlyAnswer::No},
                                         {2, ReadOnlyAnswer::YesToAll},
                                         {3, ReadOnlyAnswer::NoToAll},
                                         {-1, ReadOnlyAnswer::Yes},
                                         {-2, ReadOnlyAnswer::No}}) {
    WhenShown<TfrmDeleteFileDialog>([&](TfrmDeleteFileDialog& shown) {
      EXPECT_EQ(shown.lblDeleteMsg->GetText(), "The file & is read-only.");
      if (c.button >= 0)
        Click(*buttons[static_cast<size_t>(c.button)]);
      else
        PressKey(c.button == -1 ? VK_RETURN : VK_ESCAPE);
    });
    EXPECT_EQ(dialog.Ask("The file & is read-only."), c.answer) << c.button;
    EXPECT_EQ(dialog.Tag, c.answer);
  }
}

// The label is normally 360 pixels wide with 8 + 10 of margin, giving a 378 client. A wider first
// line widens the label to that line's width, so a 400-pixel line gives a 418 client.
TEST_F(DialogDeleteFile, WidensToAMessageWiderThanItsUsualWidth) {
  TfrmDeleteFileDialog dialog;
  auto clientWidth = [&] {
    RECT client;
    GetClientRect(dialog.Handle(), &client);
    return static_cast<int>(client.right);
  };
  std::string longLine = "The file C:\\" + std::string(70, 'w') + ".tmp is a read only file.";
  int widest = dialog.lblDeleteMsg->TextWidth(longLine);
  ASSERT_GT(widest, 360);
  for (const std::string& message :
       {std::string("Short.\r\nDo you want to delete the file?"), longLine + "\r\nDo you want to delete the file?"}) {
    WhenShown<TfrmDeleteFileDialog>([&](TfrmDeleteFileDialog& shown) {
      EXPECT_EQ(clientWidth(), message.starts_with("Short") ? 360 + 8 + 10 : widest + 8 + 10);
      EXPECT_GE(shown.lblDeleteMsg->GetBounds().width, message.starts_with("Short") ? 360 : widest);
      Click(*shown.btnNo);
    });
    dialog.Ask(message);
  }
}

// Message, input and information are checked by client size, confirm by window size. Centring
// compares 2*left+width with work.left+work.right, within 1 pixel for odd widths. It uses plain
// TEST, so no pending-action check runs.
TEST(DialogGeometry, SizesAndCentredOnTheDesktop) {
  TfrmMsg message;
  TfrmInput input;
  TfrmInformation information;
  TfrmConfirmDelete confirm;
  struct Case {
    const gui::Form& form;
    bool clientSize;
    int width, height;
  };
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  for (const Case& c : std::vector<Case>{{message, true, 417, 139},
                                         {input, true, 344, 101},
                                         {information, true, 297, 373},
                                         {confirm, false, 550, 288}}) {
    RECT client;
    GetClientRect(c.form.Handle(), &client);
    gui::Bounds window = c.form.GetBounds();
    EXPECT_EQ(c.clientSize ? client.right : window.width, c.width) << c.form.GetText();
    EXPECT_EQ(c.clientSize ? client.bottom : window.height, c.height) << c.form.GetText();
    EXPECT_LE(std::abs(2 * window.left + window.width - work.left - work.right), 1) << c.form.GetText();
    EXPECT_LE(std::abs(2 * window.top + window.height - work.top - work.bottom), 1) << c.form.GetText();
  }
}

}  // namespace
}  // namespace nx::test
