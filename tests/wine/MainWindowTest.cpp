// The main window in-process, under Wine's null display driver.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include "app/NxMain.h"
#include "app/SessionForms.h"
#include "app/logic/StartupRules.h"
#include "cleaners/files/TempFileSection.h"
#include "cleaners/registry/AutoCompleteSection.h"
#include "cleaners/registry/UnusedEntrySection.h"
#include "dialogs/uMsgFrm.h"
#include "services/RegistryFunctions.h"
#include "tests/support/SetupDefaults.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/KeyboardFocus.h"
#include "tests/wine/ModalActions.h"
#include "tests/wine/WineFileTools.h"
#include "tests/wine/WineSupport.h"
#include "win32/Win32Collator.h"
#include "win32/Win32ServiceLauncher.h"
#include "wingui/Application.h"

namespace nx::test {
namespace {

// Fixture that builds the main window in-process over a TestWorld, with the setup defaults in its
// registry and a clock fixed at 2004-05-12 14:03:11; that is why log lines and the log file name
// carry that date and time.
class MainWindowTest : public testing::Test {
protected:
  // damage changes the stored settings before the window reads them.
  void Create(bool logg, std::vector<std::string> args = {},
              const std::function<void(RegistryKey&)>& damage = nullptr) {
    // The defaults are written first, then Logg, then damage, so damage can overwrite or remove
    // any value the window is about to read.
    auto key = WriteSetupDefaults(world->registry());
    WriteBool(*key, "Logg", logg);
    if (damage) damage(*key);
    // The context is built from the world's registry, files and codec, the fixed clock, the date
    // and time formats, the world folder and the command-line arguments.
    context = std::make_unique<MainContext>(MainContext{world->registry(), world->files(), world->codec(), clock,
                                                        Formats("yyyy-MM-dd", "HH:mm:ss"), world->folder(), args});
    // Create builds the form without showing it, and Open also shows it; the automatic-scan test
    // uses Create alone.
    form = std::make_unique<TfrmMain>(*context);
  }
  void Open(bool logg, std::vector<std::string> args = {}, const std::function<void(RegistryKey&)>& damage = nullptr) {
    Create(logg, std::move(args), damage);
    form->Show();
  }

  // The file name comes from the fixed clock's date; when the file is absent the result is empty,
  // which the tests turn into "" with value_or.
  std::optional<std::string> LogText() { return world->ReadFile(world->folder() + "Loggs\\Logg2004-05-12.txt"); }

  std::string Buttons() {  // captions of the visible action buttons, "-" for hidden ones
    std::string text;
    // Each caption is followed by a bar, so four hidden buttons read "-|-|-|-|".
    for (auto& button : form->btnAction) text += (button->Visible() ? button->GetText() : "-") + "|";
    return text;
  }

  // The members are destroyed in reverse order, so the form goes first, then the context it was
  // given, then the world both refer to.
  std::unique_ptr<TestWorld> world = MakeTestWorld();
  FixedClock clock{At(2004, 5, 12, 14, 3, 11)};
  std::unique_ptr<MainContext> context;
  std::unique_ptr<TfrmMain> form;
};

// In the about state no section is current, About is disabled because it is already showing, the
// four action buttons are hidden, and every group notebook is collapsed to a scaled height of 31.
TEST_F(MainWindowTest, StartsInTheAboutState) {
  Open(false);
  EXPECT_EQ(form->GetBounds().width, 640);
  EXPECT_EQ(form->GetBounds().height, 480);
  EXPECT_EQ(form->lblMainNX->GetText(), "Neatrix! v 2.5.1.2");
  EXPECT_TRUE(form->Image1->Visible() && form->pnlAMain->Visible() && form->lblMainURL->Visible());
  EXPECT_FALSE(form->tbtnAboutNX().Enabled());
  EXPECT_FALSE(form->tbtnStop().Enabled());
  EXPECT_TRUE(form->tbtnMainExit().Enabled());
  EXPECT_EQ(Buttons(), "-|-|-|-|");
  EXPECT_FALSE(form->CurrentSection());
  for (auto& group : form->groups) EXPECT_EQ(group.notebook->GetBounds().height, ScaledHeight(31, form->ScaleFactor()));
  gui::Bounds logo = form->Image1->GetBounds(), url = form->lblMainURL->GetBounds();
  // The URL label's right edge lines up with the logo's right edge.
  EXPECT_EQ(url.left + url.width, logo.left + logo.width);
  EXPECT_EQ(url.top, 279);
  EXPECT_EQ(logo.top, 61);
  EXPECT_EQ(form->pnlALeftMain->GetBounds().width, 187);
  gui::Bounds last = form->groups.back().notebook->GetBounds();
  // The left panel ends 12 pixels below the bottom of the last group's notebook.
  EXPECT_EQ(form->pnlALeftMain->GetBounds().height, last.top + last.height + 12);
}

TEST_F(MainWindowTest, ResizeKeepsTheLowerLimits) {
  Open(false);
  struct Case {
    int width, height, expectedWidth, expectedHeight;
  };
  // Each axis is raised to its lower limit on its own: 200x200 becomes 550x300, 700x250 becomes
  // 700x300, and 551x301 just above the limits stays as it is.
  for (const Case& c : std::vector<Case>{{200, 200, 550, 300}, {700, 250, 700, 300}, {551, 301, 551, 301}}) {
    form->SetSize(c.width, c.height);
    EXPECT_EQ(form->GetBounds().width, c.expectedWidth) << c.width << "x" << c.height;
    EXPECT_EQ(form->GetBounds().height, c.expectedHeight) << c.width << "x" << c.height;
  }
}

TEST_F(MainWindowTest, SessionLinesWhenTheLogIsOn) {
  Open(true);
  // The start line is a timestamp, five spaces and the marker; it is searched for anywhere, since
  // other lines may come before it.
  EXPECT_NE(LogText().value_or("").find("2004-05-12 14:03:11     ************ Session started ************\r\n"),
            std::string::npos);
  form->Close();
  // Closing the window adds the terminated line and then two lines that each hold a single space.
  EXPECT_TRUE(LogText().value_or("").ends_with(
      "2004-05-12 14:03:11     ************ Session terminated ************\r\n \r\n \r\n"))
      << LogText().value_or("");
}

TEST_F(MainWindowTest, NoLogFolderWhenTheLogIsOff) {
  Open(false);
  form->Close();
  // With Logg off, nothing creates the Loggs folder, even when the window closes.
  EXPECT_FALSE(world->files().DirectoryExists(world->folder() + "Loggs"));
}

TEST_F(MainWindowTest, OnlyAnExactScanSwitchStartsTheAutomaticScan) {
  // The lowercase "-scan" must not start the automatic scan, while "-Scan" in a later test does.
  Open(true, {"-scan"});
  std::vector<std::string> scanned;
  for (SectionCode code : {SectionCode::SC, SectionCode::TF}) {
    SectionOperations operations;
    // Slot 3 of the actions is the Scan button's action, so any name recorded here means a scan
    // ran.
    operations.actions[3] = [&scanned, code](SectionHost&) { scanned.emplace_back(CodeText(code)); };
    form->SetOperations(code, std::move(operations));
  }
  // Activating the window is the moment checked; the window must also not have been minimized.
  SendMessageW(form->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_TRUE(scanned.empty());
  EXPECT_FALSE(IsIconic(form->Handle()));
}

// Answers every message box while it lives and keeps their texts.
struct NoticeRecorder {
  std::vector<std::string> texts;
  NoticeRecorder() {
    // Each time the timer fires, a message form that is showing has its text kept and its second
    // button clicked.
    pendingAction = [this] {
      if (TfrmMsg* shown = ShownForm<TfrmMsg>()) {
        texts.push_back(shown->lblMsg->GetText());
        ClickNow(*shown->btn2);
      }
      return false;
    };
    // A timer with no window fires from any message loop, including the modal loop of a message
    // box.
    actionTimer = SetTimer(nullptr, 0, 10, &RunPendingAction);
  }
  // The pending action is stopped, so the timer can't reach texts after the recorder is gone.
  ~NoticeRecorder() { StopPendingAction(); }
};

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  // The next search starts one character later, so overlapping copies count: "aa" is found twice
  // in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Damaged values cost only themselves, and the user hears of them once a run
// however often the settings are read again.
TEST_F(MainWindowTest, ReplacedSettingsAreToldOnceAndLogged) {
  NoticeRecorder notices;
  // MinDups gets an unreadable value and Backup is deleted; the notice names both, in that order.
  Open(true, {}, [](RegistryKey& key) {
    key.WriteString("MinDups", "2");
    key.DeleteValue("Backup");
  });
  // Hiding, showing and activating twice more reads the settings again, yet the notice must still
  // appear only once in all.
  for (int again = 0; again < 2; ++again) {
    ShowWindow(form->Handle(), SW_HIDE);
    form->Show();  // reads the settings again
    SendMessageW(form->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  }
  const std::string told =
      "These settings could not be read: MinDups, Backup. Until they are stored again, each has its default value, "
      "and backup is on if its setting is among them. Check the settings windows and click Apply to store them.";
  EXPECT_EQ(notices.texts, std::vector<std::string>{told});
  EXPECT_EQ(Occurrences(LogText().value_or(""), told), 1u) << LogText().value_or("");
  // The missing Backup falls back to on, while Logg keeps its stored value.
  EXPECT_TRUE(form->Settings().Backup);
  EXPECT_TRUE(form->Settings().Logg);
}

// Nobody is at the screen during the automatic scan.
TEST_F(MainWindowTest, TheAutomaticScanLogsReplacedSettingsInsteadOfShowingThem) {
  NoticeRecorder notices;
  // FullScan is stored as an integer, so it cannot be read; "-Scan" runs the automatic scan, which
  // logs the notice with its prefix and shows nothing.
  Create(true, {"-Scan"}, [](RegistryKey& key) { key.WriteInteger("FullScan", 1); });
  EXPECT_TRUE(notices.texts.empty());
  EXPECT_NE(LogText().value_or("").find("Automatic scan: These settings could not be read: FullScan. "),
            std::string::npos)
      << LogText().value_or("");
}

// Each section's scan and full-scan clean only say that they ran.
class FullScanWindowTest : public MainWindowTest {
protected:
  // Each listed section gets a scan action that records its code, with " alone" added outside a
  // full scan, and a fullScanClean that records "clean <code>"; onScan runs after the record is
  // made.
  void Record(const std::function<void(SectionCode)>& onScan = nullptr) {
    for (SectionCode code :
         {SectionCode::SC, SectionCode::IP, SectionCode::TF, SectionCode::RB, SectionCode::DF, SectionCode::CA,
          SectionCode::CO, SectionCode::FA, SectionCode::HI, SectionCode::UE, SectionCode::AS, SectionCode::AC}) {
      SectionOperations operations;
      operations.actions[3] = [this, code, onScan](SectionHost& host) {
        trail.push_back(std::string(CodeText(code)) + (host.FullScanRunning() ? "" : " alone"));
        if (onScan) onScan(code);
      };
      operations.fullScanClean = [this, code](SectionHost&) {
        trail.push_back("clean " + std::string(CodeText(code)));
      };
      form->SetOperations(code, std::move(operations));
    }
  }
  std::vector<std::string> trail;
};

TEST_F(FullScanWindowTest, RunsTheChosenSectionsAfterAYesUntilStop) {
  Open(false);
  Record([this](SectionCode code) {
    // Only in the all-'1' case does the stop come during TF's scan; TF is already recorded, so
    // that trail ends SC, IP, TF.
    if (code == SectionCode::TF && form->Settings().FullScan == std::string(18, '1')) form->StopClick();
  });
  using Trail = std::vector<std::string>;
  struct Case {
    std::string fullScan;
    int answer;
    Trail trail;
    const char* closing;  // nullptr: no closing message
  } cases[] = {
      {"111101010101011", 1, {"SC", "IP", "TF", "RB", "CA", "CO", "FA", "UE", "AS"}, "Scan completed."},
      {"000011100000101001", 1, {"CA", "clean CA", "AS"}, "Scan completed."},
      {std::string(18, '0'), 1, {}, "Scan completed."},
      {std::string(18, '1'), 1, {"SC", "IP", "TF"}, "Scan terminated by user."},
      {"1", 2, {}, nullptr},
  };
  for (const Case& c : cases) {
    trail.clear();
    form->Settings().FullScan = c.fullScan;
    // The answers are queued in the order the dialogs appear: Continue?, then Stop? when the stop
    // fires, then the closing Message; an answer of 2 to Continue? runs nothing and shows no
    // closing message.
    DismissNextDialog("Continue?", c.answer);
    if (c.fullScan == std::string(18, '1')) DismissNextDialog("Stop?", 1);
    if (c.closing) DismissNextDialog("Message", 1);
    form->FullScanClick();
    EXPECT_EQ(trail, c.trail) << c.fullScan;
    if (c.closing) {
      EXPECT_EQ(LastDismissedText(), c.closing) << c.fullScan;
    }
    EXPECT_FALSE(form->FullScanRunning());
    EXPECT_TRUE(form->Idle());
  }
  // The last chosen section stays, in its open group.
  EXPECT_EQ(form->CurrentSection(), SectionCode::TF);
  EXPECT_TRUE(form->GroupExpanded(SectionGroup::System));
  EXPECT_FALSE(form->GroupExpanded(SectionGroup::Registry));
}

TEST_F(FullScanWindowTest, TheButtonAndItsHotKeyAsk) {
  Open(false);
  Record();
  // The toolbar button and Ctrl+P must show the same question; answering 2 runs no section.
  for (const std::function<void()>& start : std::vector<std::function<void()>>{
           [this] { SendMessageW(form->tbtnFullScan().Handle(), BM_CLICK, 0, 0); },
           [this] { form->FormKeyDown('P', true, false, false); }}) {
    DismissNextDialog("Continue?", 2);
    start();
    EXPECT_EQ(LastDismissedText(), "This operation could take a couple of minutes!\r\nDo you wish to continue?");
    EXPECT_TRUE(trail.empty());
  }
}

TEST_F(FullScanWindowTest, TheAutomaticScanLogsWhatWouldAskAUserAndGoesOn) {
  Open(true);
  Record([](SectionCode code) {
    // TF's scan throws. In the automatic scan, the message goes to the log with its line break
    // turned into a space, and the run goes on to CA.
    if (code == SectionCode::TF) throw std::runtime_error("first line\r\nsecond line");
  });
  form->Settings().FullScan = "001001";
  form->FullScanClick(true);
  EXPECT_EQ(trail, (std::vector<std::string>{"TF", "CA"}));
  EXPECT_NE(LogText().value_or("").find("     Automatic scan: first line second line\r\n"), std::string::npos)
      << LogText().value_or("");
  // CA, the last section run, stays current.
  EXPECT_EQ(form->CurrentSection(), SectionCode::CA);
  EXPECT_TRUE(form->Idle());
  // Outside the automatic scan the questions are a user's again.
  DismissNextDialog("Message", 1);
  form->ShowNotice("asked");
  EXPECT_EQ(LastDismissedText(), "asked");
}

TEST_F(MainWindowTest, EachSectionSetsItsButtons) {
  Open(false);
  struct Case {
    SectionCode code;
    const char* buttons;
  };
  // A "-" marks a hidden button: DF has no Select all, RB has only Empty and Scan, and HI has no
  // Scan; DS uses all four buttons for its comparison.
  for (const Case& c : std::vector<Case>{
           {SectionCode::TF, "Select all|Select none|Delete...|Scan|"},
           {SectionCode::DF, "-|Select none|Delete...|Scan|"},
           {SectionCode::RB, "-|-|Empty...|Scan|"},
           {SectionCode::IP, "Uninstall...|Remove reference...|-|Scan|"},
           {SectionCode::DS, "Load file 1...|Load file 2...|Compare|New|"},
           {SectionCode::HI, "Select all|Select none|Clear...|-|"},
       }) {
    form->ChooseSection(c.code);
    EXPECT_EQ(Buttons(), c.buttons) << CodeText(c.code);
    EXPECT_EQ(form->CurrentSection(), c.code);
    EXPECT_TRUE(form->tbtnAboutNX().Enabled());
    EXPECT_FALSE(form->Image1->Visible());
  }
  form->ChooseSection(SectionCode::IP);
  EXPECT_EQ(form->btnAction[1]->hint, "Remove the uninstall reference from the registry");
}

TEST_F(MainWindowTest, ActionButtonsSizeToTheirCaptions) {
  Open(false);
  form->ChooseSection(SectionCode::IP);
  RECT client;
  GetClientRect(form->Handle(), &client);
  for (auto& button : form->btnAction) {
    if (!button->Visible()) continue;
    // Each visible button is as wide as its caption's text width plus 12, and its top is 51 pixels
    // above the bottom of the client area.
    EXPECT_EQ(button->GetBounds().width, form->btnAction[0]->TextWidth(button->GetText()) + 12) << button->GetText();
    EXPECT_EQ(button->GetBounds().top, client.bottom - 51);
  }
  gui::Bounds b1 = form->btnAction[0]->GetBounds(), b2 = form->btnAction[1]->GetBounds();
  gui::Bounds b3 = form->btnAction[2]->GetBounds(), b4 = form->btnAction[3]->GetBounds();
  // Buttons 1 and 2 sit at the left, 16 apart; button 4 ends 9 pixels from the client's right
  // edge, and button 3 ends 16 pixels before button 4.
  EXPECT_EQ(b2.left, b1.left + b1.width + 16);
  EXPECT_EQ(b4.left + b4.width, client.right - 9);
  EXPECT_EQ(b3.left + b3.width, b4.left - 16);
}

TEST_F(MainWindowTest, GroupsToggleAndRerunTheCheckedSection) {
  Open(false);
  double scale = form->ScaleFactor();
  // Expanding Registry sets groups[3] to a scaled height of 128, but opening a group by itself
  // chooses no section.
  form->ToggleGroup(SectionGroup::Registry);
  EXPECT_EQ(form->groups[3].notebook->GetBounds().height, ScaledHeight(128, scale));
  // Nothing checked in the group yet: the action buttons stay disabled.
  EXPECT_FALSE(form->CurrentSection());
  for (auto& button : form->btnAction) EXPECT_FALSE(button->Enabled());

  form->ToggleGroup(SectionGroup::System);
  EXPECT_EQ(form->groups[0].notebook->GetBounds().height, ScaledHeight(201, scale));
  // Opening System collapses Registry back to 31, since only one group is open at a time.
  EXPECT_EQ(form->groups[3].notebook->GetBounds().height, ScaledHeight(31, scale));  // one open at a time
  form->ChooseSection(SectionCode::KW);
  form->ToggleGroup(SectionGroup::System);  // collapse: no section current, captions stay
  EXPECT_FALSE(form->CurrentSection());
  EXPECT_EQ(Buttons(), "Select all|Select none|Delete...|Scan|");
  form->ToggleGroup(SectionGroup::System);  // expand again: Keyword runs again
  EXPECT_EQ(form->CurrentSection(), SectionCode::KW);
  for (auto& button : form->btnAction) EXPECT_TRUE(button->Enabled());
  gui::Bounds last = form->groups.back().notebook->GetBounds();
  EXPECT_EQ(form->pnlALeftMain->GetBounds().height, last.top + last.height + 12);
}

TEST_F(MainWindowTest, CurrentSectionIsBoldAndBlue) {
  Open(false);
  form->ToggleGroup(SectionGroup::History);
  form->ChooseSection(SectionCode::HI);
  EXPECT_EQ(form->SectionButton(SectionCode::HI).TextColor(), RGB(0, 0, 255));
  EXPECT_EQ(form->lblplugin->TextColor(), RGB(0, 0, 255));
  EXPECT_TRUE(form->SectionButton(SectionCode::HI).Checked());
  form->ChooseSection(SectionCode::TF);
  EXPECT_EQ(form->SectionButton(SectionCode::HI).TextColor(), std::nullopt);
  EXPECT_EQ(form->lblplugin->TextColor(), std::nullopt);
}

TEST_F(MainWindowTest, BusyStateDisablesWhatCouldStartAnotherOperation) {
  Open(false);
  form->ChooseSection(SectionCode::TF);
  // The status is set before the window goes busy, and going busy clears panel 0, as checked
  // below.
  form->SetStatus(0, "Searching");
  form->SetIdle(false);
  EXPECT_TRUE(form->tbtnStop().Enabled());
  // While busy, everything that could start another operation is disabled, Exit included; only
  // Stop is enabled.
  for (gui::Control* control :
       {static_cast<gui::Control*>(&form->tbtnMainExit()), static_cast<gui::Control*>(&form->tbtnFullScan()),
        static_cast<gui::Control*>(&form->tbtnSettings()), static_cast<gui::Control*>(&form->tbtnInformation()),
        static_cast<gui::Control*>(&form->SectionButton(SectionCode::SC)),
        static_cast<gui::Control*>(form->lblplugin.get()), static_cast<gui::Control*>(form->btnAction[3].get())})
    EXPECT_FALSE(control->Enabled()) << control->GetText();
  EXPECT_EQ(form->sbMain->PanelText(0), "");
  form->SetIdle(true);
  EXPECT_FALSE(form->tbtnStop().Enabled());
  EXPECT_TRUE(form->btnAction[3]->Enabled() && form->tbtnMainExit().Enabled());
}

TEST_F(MainWindowTest, OperationsRunInTheirFrames) {
  Open(false);
  std::vector<std::string> seen;
  SectionOperations operations;
  // The Delete action runs inside the busy frame, so the window is not idle during it, and the
  // status it sets is cleared when it ends.
  operations.actions[2] = [&](SectionHost& host) {
    seen.push_back(std::string("delete, idle ") + (form->Idle() ? "yes" : "no"));
    host.SetStatus(1, "C:\\a.tmp");
  };
  // The Scan action throws; the frame shows the message and makes the window idle again.
  operations.actions[3] = [&](SectionHost&) { throw std::runtime_error("scan failed"); };
  form->SetOperations(SectionCode::TF, operations);
  form->ChooseSection(SectionCode::TF);
  SendMessageW(form->btnAction[2]->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(seen, std::vector<std::string>{"delete, idle no"});
  EXPECT_TRUE(form->Idle());
  EXPECT_EQ(form->sbMain->PanelText(1), "");

  // An error that escapes is shown, and the window is idle again.
  DismissNextDialog("Message", 2);
  SendMessageW(form->btnAction[3]->Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(form->Idle());
  EXPECT_EQ(LastDismissedText(), "scan failed");
}

TEST_F(MainWindowTest, NoOperationLeavesItsStatusBehind) {
  Open(false);
  SectionOperations operations;
  // "Remove reference..." rescans without the busy frame of "Scan".
  operations.actions[1] = [](SectionHost& host) {
    host.SetStatus(0, "Searching for installed programs. Please wait...");
    host.SetStatus(1, "HKEY_LOCAL_MACHINE\\Uninstall\\Tool");
  };
  form->SetOperations(SectionCode::IP, operations);
  form->ChooseSection(SectionCode::IP);
  // Even this action's statuses are gone after the click.
  SendMessageW(form->btnAction[1]->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(form->sbMain->PanelText(0) + form->sbMain->PanelText(1), "");

  // Whatever a section's operation left, the next section starts without it.
  form->SetStatus(0, "Searching for installed programs. Please wait...");
  // A status left by hand is cleared by choosing another section.
  form->SetStatus(1, "Tool");
  form->ChooseSection(SectionCode::TF);
  EXPECT_EQ(form->sbMain->PanelText(0) + form->sbMain->PanelText(1), "");
}

TEST_F(MainWindowTest, StopAsksAndSetsTheFlags) {
  Open(false);
  struct Case {
    int answer;
    bool stop;
  };
  // Answer 1 stops and 2 goes on; 0 also counts as stopping. Stopping also clears the full-scan
  // flag.
  for (const Case& c : std::vector<Case>{{1, true}, {2, false}, {0, true}}) {
    form->SetIdle(false);
    form->SetFullScanRunning(true);
    DismissNextDialog("Stop?", c.answer);
    form->StopClick();
    EXPECT_EQ(LastDismissedText(), "Are you sure you want to stop the current operation?");
    EXPECT_EQ(form->StopFlag(), c.stop) << c.answer;
    EXPECT_EQ(form->FullScanRunning(), !c.stop) << c.answer;
    form->SetIdle(true);
  }
}

TEST_F(MainWindowTest, HotKeys) {
  Open(false);
  auto press = [&](int key, bool ctrl = true, bool shift = false) {
    return form->FormKeyDown(key, ctrl, shift, false);
  };
  // Ctrl+Shift+D is not handled: the key is reported unhandled and no section is chosen.
  EXPECT_FALSE(press('D', true, true));  // Ctrl+Shift+D
  EXPECT_FALSE(form->CurrentSection());
  EXPECT_TRUE(press('O'));  // Autostart: the Registry group opens first
  EXPECT_TRUE(form->GroupExpanded(SectionGroup::Registry));
  EXPECT_EQ(form->CurrentSection(), SectionCode::AS);
  EXPECT_TRUE(press('F'));
  EXPECT_EQ(form->CurrentSection(), SectionCode::TF);
  EXPECT_TRUE(form->GroupExpanded(SectionGroup::System));
  EXPECT_TRUE(press('1'));  // toggles the System group
  EXPECT_FALSE(form->GroupExpanded(SectionGroup::System));
  EXPECT_TRUE(press('V'));  // About
  EXPECT_TRUE(form->Image1->Visible());

  // Busy: only Stop acts.
  form->SetIdle(false);
  // While busy, F is reported handled but chooses nothing; R asks Stop? and sets the flag.
  EXPECT_TRUE(press('F'));
  EXPECT_FALSE(form->CurrentSection());
  DismissNextDialog("Stop?", 1);
  EXPECT_TRUE(press('R'));
  EXPECT_TRUE(form->StopFlag());
  form->SetIdle(true);

  // Two positions with one key: the first (Shortcuts, not Installed programs) wins.
  world->registry().OpenKey(RootKey::CurrentUser, kSettingsKey, false)->WriteString("HotKeys", "1FF");
  EXPECT_TRUE(press('F'));
  EXPECT_EQ(form->CurrentSection(), SectionCode::SC);
}

TEST_F(MainWindowTest, HelpExplainsTheCurrentSectionOrTheProgram) {
  Open(false);
  SessionForms forms;
  form->UseSessionForms(forms);
  struct Case {
    std::optional<SectionCode> section;
    int key;  // F1, or the Help hot key with Ctrl
    const char* title;
  };
  // With no section, or in the about state, help is about the program; with a section, it is about
  // that section. The Ctrl flag is set only for 'U'.
  for (const Case& c : std::vector<Case>{{std::nullopt, VK_F1, "Information about Neatrix!"},
                                         {SectionCode::TF, 'U', "Information about temporary files."},
                                         {SectionCode::KW, VK_F1, "Information about keywords"},
                                         {std::nullopt, 'U', "Information about Neatrix!"}}) {
    if (c.section) form->ChooseSection(*c.section);
    else form->ShowAboutState();
    std::string caption, body;
    // When the information form shows up in its modal loop, its caption and body are kept and it
    // is closed; StopPendingAction clears the handler after each case.
    WhenShown<TfrmInformation>([&](TfrmInformation& shown) {
      caption = shown.GetText();
      body = shown.memInfo->GetText();
      shown.Close();
    });
    EXPECT_TRUE(form->FormKeyDown(c.key, c.key != VK_F1, false, false));
    EXPECT_EQ(caption, c.title);
    EXPECT_FALSE(body.empty()) << c.title;
    StopPendingAction();
  }
}

TEST_F(MainWindowTest, PopupItemsPerSection) {
  Open(false);
  auto visible = [&] {
    // Each visible menu id is mapped back to its PopupItem by checking all kPopupItemCount items,
    // so the list keeps the menu's order.
    std::vector<int> ids = form->pmnuCache.VisibleItems();
    std::vector<PopupItem> items;
    for (int id : ids)
      for (int i = 0; i < kPopupItemCount; ++i)
        if (form->MenuId(static_cast<PopupItem>(i)) == id) items.push_back(static_cast<PopupItem>(i));
    return items;
  };
  using enum PopupItem;
  form->ChooseSection(SectionCode::DF);
  EXPECT_EQ(visible(), (std::vector<PopupItem>{AdvancedSettings, CollapseAll, ExpandAll, ExpandChecked, Multicheck}));
  form->ChooseSection(SectionCode::RB);
  EXPECT_EQ(visible(), std::vector<PopupItem>{});
  form->ChooseSection(SectionCode::AS);
  // Autostart with no row under the menu: Activate and Deactivate stay hidden.
  form->PopupMenuOpening();  // no row: Activate and Deactivate stay hidden
  EXPECT_EQ(visible(), (std::vector<PopupItem>{Change, Multicheck}));
  form->ChooseSection(SectionCode::KW);
  EXPECT_EQ(visible(), (std::vector<PopupItem>{AdvancedSettings, OpenFolder, OpenRegistry}));
  // In Keyword, Open folder is shown but disabled while no row is selected.
  EXPECT_FALSE(form->pmnuCache.Enabled(form->MenuId(OpenFolder)));
  form->ShowAboutState();
  EXPECT_EQ(visible(), std::vector<PopupItem>{});
}

TEST_F(MainWindowTest, AdvancedSettingsOpenOnTheSectionsPage) {
  Open(false);
  std::vector<AdvancedPage> pages;
  form->openAdvancedSettings = [&](AdvancedPage page) { pages.push_back(page); };
  world->registry().OpenKey(RootKey::CurrentUser, kSettingsKey, false)->WriteString("HotKeys", "");
  form->ToggleGroup(SectionGroup::System);
  form->ChooseSection(SectionCode::DF);
  // onCommand is called directly with the menu id, as a click on the menu item would.
  form->pmnuCache.onCommand(form->MenuId(PopupItem::AdvancedSettings));
  EXPECT_EQ(pages, std::vector<AdvancedPage>{AdvancedPage::DuplicateFiles});
}

TEST_F(MainWindowTest, TheSettingsAreReloadedAfterEitherSettingsWindowCloses) {
  Open(false);
  auto key = world->registry().OpenKey(RootKey::CurrentUser, kSettingsKey, false);
  // Both settings windows are replaced by callbacks that only change the stored registry values;
  // the form must read them back once each one returns.
  form->openSettings = [&] { WriteBool(*key, "Logg", true); };
  form->openAdvancedSettings = [&](AdvancedPage) { key->WriteString("masks", "*.LOG;"); };
  ClickNow(form->tbtnSettings());
  EXPECT_TRUE(form->Settings().Logg);
  form->ChooseSection(SectionCode::DF);
  form->pmnuCache.onCommand(form->MenuId(PopupItem::AdvancedSettings));
  // The stored "*.LOG;" splits into "*.LOG" and an empty second mask.
  EXPECT_EQ(form->Settings().TempMasks[0], "*.LOG");
  EXPECT_EQ(form->Settings().TempMasks[1], "");
}

}  // namespace
}  // namespace nx::test

namespace nx::test {
namespace {

// Fixture with three temporary-file rows, b.TMP checked; the total is 10000 + 900 + 3000000000 =
// 3000010900, all stored as text.
class ResultListWindowTest : public MainWindowTest {
protected:
  void SetUp() override {
    Open(false);
    auto& tf = form->Results().tf;
    tf.paths = {"C:\\a.tmp", "C:\\b.TMP", "C:\\c.log"};
    tf.sizes = {"10000", "900", "3000000000"};
    tf.dates = {"2004-05-12", "2004-01-01", "2003-12-31"};
    tf.checks = {"0", "1", "0"};
    tf.totalSize = "3000010900";
  }

  std::string Captions() {
    std::string text;
    // A "+" marks a checked row.
    for (const ResultRow& row : form->clbMain->Rows()) text += row.caption + (row.checked ? "+" : "") + "|";
    return text;
  }

  // A click on a row's check box, as the user makes it.
  void UserToggles(int item) {
    HWND list = form->clbMain->Handle();
    // The row is selected and focused, and then a Space press toggles its check box as a user's
    // would; ProcessMessages lets the window handle the notifications that follow.
    ListView_SetItemState(list, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetFocus(list);
    SendMessageW(list, WM_KEYDOWN, VK_SPACE, 0);
    SendMessageW(list, WM_KEYUP, VK_SPACE, 0);
    gui::ProcessMessages();
  }

  std::string Memo() { return form->memDetails->GetText(); }
};

TEST_F(ResultListWindowTest, RowsAndMarksSurviveSectionSwitches) {
  form->ChooseSection(SectionCode::TF);
  EXPECT_TRUE(form->clbMain->Visible());
  EXPECT_FALSE(form->Image1->Visible());
  EXPECT_EQ(Captions(), "C:\\a.tmp|C:\\b.TMP+|C:\\c.log|");
  // 3000010900 bytes shows as "3,00 Gb"; after a.tmp is checked, 10000 + 900 = 10900 shows as
  // "10,90 Kb".
  EXPECT_EQ(Memo(), "3 temporary files were found. (3,00 Gb)\r\n1 selected. (900 byte)");
  UserToggles(0);
  EXPECT_EQ(form->Results().tf.checks[0], "1");
  form->ChooseSection(SectionCode::CO);
  // Switching to Cookies empties the list; coming back rebuilds the rows and marks from Results.
  EXPECT_EQ(Captions(), "");
  form->ChooseSection(SectionCode::TF);
  EXPECT_EQ(Captions(), "C:\\a.tmp+|C:\\b.TMP+|C:\\c.log|");
  EXPECT_EQ(Memo(), "3 temporary files were found. (3,00 Gb)\r\n2 selected. (10,90 Kb)");
}

TEST_F(ResultListWindowTest, TabCyclesThroughTheWindowAndOutOfTheDetails) {
  form->ChooseSection(SectionCode::TF);
  HWND details = form->memDetails->Handle(), list = form->clbMain->Handle();
  for (bool backwards : {false, true}) {
    // The cycle is run from the details box forwards and then backwards; its first step must leave
    // the box, and the set of controls it visits must equal the window's tab stops.
    std::vector<HWND> cycle = TabCycle(details, backwards);
    ASSERT_FALSE(cycle.empty());
    EXPECT_NE(cycle.front(), details) << "the details box lets the focus go, backwards " << backwards;
    EXPECT_EQ(cycle.back(), details) << "and the cycle comes back to it";
    EXPECT_NE(std::find(cycle.begin(), cycle.end(), list), cycle.end());
    EXPECT_EQ(std::set<HWND>(cycle.begin(), cycle.end()), TabStops(form->Handle())) << "every control on the way";
  }
}

TEST_F(ResultListWindowTest, GroupHeadersRepaintWithTheirState) {
  for (bool expand : {true, false}) {
    gui::ProcessMessages();
    HWND header = form->groups[0].header->Handle();
    // Flushing messages and forcing a redraw leaves the header with nothing to paint, so any
    // update region found after the toggle comes from the toggle itself.
    UpdateWindow(form->Handle());
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_FALSE(GetUpdateRect(header, nullptr, FALSE));
    form->ToggleGroup(SectionGroup::System);
    EXPECT_EQ(form->GroupExpanded(SectionGroup::System), expand);
    EXPECT_TRUE(GetUpdateRect(header, nullptr, FALSE)) << "the header's band takes the group's new colour";
  }
}

TEST_F(ResultListWindowTest, HeaderClickSortsAndRewritesTheLists) {
  form->ChooseSection(SectionCode::TF);
  NMHEADERW click{};
  HWND header = ListView_GetHeader(form->clbMain->Handle());
  // A click on header item 1, sent to the list as WM_NOTIFY.
  click.hdr = {header, 0, static_cast<UINT>(HDN_ITEMCLICKW)};
  click.iItem = 1;  // "Size"
  SendMessageW(form->clbMain->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(Captions(), "C:\\b.TMP+|C:\\a.tmp|C:\\c.log|");  // 900 < 10000 < 3000000000
  EXPECT_EQ(form->Results().tf.paths[0], "C:\\b.TMP");
  // Results is reordered too, so each row's mark follows it to its new place.
  EXPECT_EQ(form->Results().tf.checks, (std::vector<std::string>{"1", "0", "0"}));
}

TEST_F(ResultListWindowTest, SelectAllAndNoneWriteTheMarks) {
  form->ChooseSection(SectionCode::TF);
  SendMessageW(form->btnAction[0]->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(form->Results().tf.checks, (std::vector<std::string>{"1", "1", "1"}));
  // With all three rows checked, the selected size equals the whole total.
  EXPECT_TRUE(Memo().ends_with("3 selected. (3,00 Gb)")) << Memo();
  SendMessageW(form->btnAction[1]->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(Captions(), "C:\\a.tmp|C:\\b.TMP|C:\\c.log|");
}

TEST_F(ResultListWindowTest, DuplicateGroupsKeepOneCopy) {
  auto& df = form->Results().df;
  df.groups = {"0;report.doc"};
  df.fileCounts = {"2"};
  df.sizes = {"100"};
  df.totalSizes = {"200"};
  df.dates = {"2004-05-12"};
  df.files = {"0;C:\\Docs\\", "0;D:\\Copy\\"};
  form->ToggleGroup(SectionGroup::System);
  form->ChooseSection(SectionCode::DF);
  // After expanding, row 0 is the group and rows 1 and 2 are its two copies. Checking the first
  // copy is allowed; checking the second as well would select every copy, so a message refuses and
  // it stays unchecked.
  form->ExpandRows(ExpandCommand::ExpandAll);
  UserToggles(1);
  EXPECT_TRUE(form->clbMain->Rows()[0].children[0].checked);
  DismissNextDialog("Message", 2);
  UserToggles(2);
  EXPECT_EQ(LastDismissedText(), "It is not possible to delete all files in one section.");
  EXPECT_FALSE(form->clbMain->Rows()[0].children[1].checked);
}

TEST_F(ResultListWindowTest, SavingAComparisonWithNoRowsSaysSo) {
  form->ToggleGroup(SectionGroup::System);
  form->ChooseSection(SectionCode::DS);
  DismissNextDialog("Message", 1);
  // With no comparison rows, saving only shows a message.
  form->pmnuCache.onCommand(form->MenuId(PopupItem::SaveComparison));
  EXPECT_EQ(LastDismissedText(), "There is nothing to save!");
}

TEST_F(ResultListWindowTest, MultiCheckDialogChecksMatchingRows) {
  SessionForms forms;
  form->UseSessionForms(forms);
  form->ToggleGroup(SectionGroup::System);
  form->ChooseSection(SectionCode::TF);
  // The mask "*.tmp" matches a.tmp and b.TMP alike, and c.log stays unchecked.
  forms.frmMultiSelect->edMask->SetText("*.tmp");
  SetWindowPos(form->Handle(), nullptr, 0, 0, 640, 480, SWP_NOZORDER);
  // It is static because the timer callback can't capture, being a plain function.
  static RECT shownAt;
  // Apply, then close the dialog from inside its modal loop.
  SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND dialog = GetActiveWindow();
    GetWindowRect(dialog, &shownAt);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      wchar_t text[32];
      GetWindowTextW(child, text, 32);
      if (std::wstring(text) == L"Apply") SendMessageW(child, BM_CLICK, 0, 0);
    }
    PostMessageW(dialog, WM_CLOSE, 0, 0);
  });
  form->MultiCheck();
  EXPECT_EQ(Captions(), "C:\\a.tmp+|C:\\b.TMP+|C:\\c.log|");
  RECT main;
  GetWindowRect(form->Handle(), &main);
  EXPECT_GE(shownAt.left, main.left) << "the dialog opens over the main window";
  EXPECT_LE(shownAt.right, main.right);
  EXPECT_GE(shownAt.top, main.top);
  EXPECT_LE(shownAt.bottom, main.bottom);
  EXPECT_EQ(form->Results().tf.checks, (std::vector<std::string>{"1", "1", "0"}));
}

}  // namespace
}  // namespace nx::test

namespace nx::test {
namespace {

// The Temporary files section as a user drives it, on fixture drive V:, which
// holds nothing else that counts as temporary.
TEST_F(MainWindowTest, TemporaryFilesScanAndDeleteThroughTheWindow) {
  Open(false);
  SessionForms forms;
  form->UseSessionForms(forms);
  // Temp masks match case-insensitively, so a.tmp and read-only.tmp are found with *.TMP, and
  // kept.txt is not.
  std::string f = FreshFixture('V');
  MakeFile(f + "a.tmp", "12");
  MakeFile(f + "read-only.tmp", "1", FILE_ATTRIBUTE_READONLY);
  MakeFile(f + "kept.txt", "1");
  form->Settings().ScanDriveLetters = {"V"};
  form->Settings().TempMasks = {"*.TMP"};
  WineFileTools wine(context->formats);
  form->SetOperations(SectionCode::TF, TempFileOperations(wine.tools));
  form->ChooseSection(SectionCode::TF);

  SendMessageW(form->btnAction[3]->Handle(), BM_CLICK, 0, 0);  // Scan
  ASSERT_EQ(form->clbMain->Rows().size(), 2u);
  EXPECT_TRUE(form->Idle());
  // The size is 2 + 1 = 3 bytes.
  EXPECT_NE(form->memDetails->GetText().find("2 temporary files were found. (3 byte)"), std::string::npos)
      << form->memDetails->GetText();

  SendMessageW(form->btnAction[0]->Handle(), BM_CLICK, 0, 0);  // Select all
  // The answers are queued in order: Yes to the question, Yes to the extra question for the
  // read-only file, then OK to the closing message.
  DismissNextDialog("Delete?", 1);                             // the question
  DismissNextDialog("Delete?", 1);                             // the read-only file: Yes
  DismissNextDialog("Message", 1);
  SendMessageW(form->btnAction[2]->Handle(), BM_CLICK, 0, 0);  // Delete...
  EXPECT_EQ(LastDismissedText(), "The temporary files were deleted successfully!");
  EXPECT_FALSE(Exists(f + "a.tmp"));
  EXPECT_FALSE(Exists(f + "read-only.tmp"));
  EXPECT_TRUE(Exists(f + "kept.txt"));
  EXPECT_TRUE(form->clbMain->Rows().empty());
  // With every row gone, the total is "0".
  EXPECT_EQ(form->Results().tf.totalSize, "0");
  EXPECT_TRUE(form->Idle());
  EXPECT_FALSE(form->tbtnStop().Enabled());
}

// Unused entries as a user drives them, on fixture drive V:, which no value
// of the prefix names.
TEST_F(MainWindowTest, UnusedEntriesScanAndDeleteThroughTheWindow) {
  Open(false);
  SessionForms forms;
  form->UseSessionForms(forms);
  std::string f = FreshFixture('V');
  const char* key = "\\Software\\Neatrix\\Window\\";
  // Tool names a file on V: that was never made, so the entry is unused.
  world->registry().OpenKey(RootKey::CurrentUser, key, true)->WriteString("Tool", f + "tool.exe");
  form->Settings().ScanDriveLetters = {"V"};
  RegistrySectionTools tools{world->registry(), world->files(), world->codec()};
  form->SetOperations(SectionCode::UE, UnusedEntryOperations(tools));
  form->ChooseSection(SectionCode::UE);

  SendMessageW(form->btnAction[3]->Handle(), BM_CLICK, 0, 0);  // Scan
  ASSERT_EQ(form->clbMain->Rows().size(), 2u) << "under HKEY_CURRENT_USER and HKEY_USERS";
  EXPECT_EQ(form->clbMain->Rows()[0].caption, f + "tool.exe");
  // Icon 13 is simply the index the row must carry.
  EXPECT_EQ(form->clbMain->Rows()[0].icon, 13);
  EXPECT_NE(form->memDetails->GetText().find("2 item(s) were found. "), std::string::npos)
      << form->memDetails->GetText();

  SendMessageW(form->btnAction[0]->Handle(), BM_CLICK, 0, 0);  // Select all
  DismissNextDialog("Delete?", 1);
  SendMessageW(form->btnAction[2]->Handle(), BM_CLICK, 0, 0);  // Delete...
  EXPECT_EQ(LastDismissedText(), "Are you sure you want to delete the selected item(s)?");
  // After deletion, the value reads back as empty data.
  EXPECT_EQ(ReadValue(world->registry(), RootKey::CurrentUser, key, "Tool"), RegistryData(std::string()));
  EXPECT_TRUE(form->clbMain->Rows().empty());
  EXPECT_TRUE(form->Results().ue.paths.empty());
  EXPECT_TRUE(form->Idle());
}

TEST_F(MainWindowTest, AutoCompletePanelSitsBesideTheNarrowedListAndSaysThePreviewIsUnavailable) {
  Open(false);
  Win32Collator collator;
  Win32ServiceLauncher launcher;
  AutoCompleteTools tools{
      world->registry(), world->files(), collator, launcher, [] { return std::string(); }, [] { return std::string(); },
      world->folder(),   world->folder()};
  tools.showPreview = [this](const std::string& path) { form->ShowAutoCompletePreview(path); };
  form->SetOperations(SectionCode::AC, AutoCompleteOperations(tools));
  form->Results().ac.names = {"address", "Email"};
  form->ChooseSection(SectionCode::AC);

  ASSERT_TRUE(form->pnlRegAC->Visible());
  gui::Bounds window = form->GetBounds(), list = form->clbMain->GetBounds();
  // The list is narrowed to make room for the panel: the window width, less the list's left edge,
  // 18, the panel's width and another 18.
  EXPECT_EQ(list.width, window.width - list.left - 18 - form->pnlRegAC->GetBounds().width - 18);
  EXPECT_GE(form->pnlRegAC->GetBounds().left, list.left + list.width);
  EXPECT_EQ(form->lblRegAC1->GetText(), "Click the box below to see the");
  EXPECT_EQ(form->lblRegAC2->GetText(), "auto complete values.");
  EXPECT_FALSE(form->lblRegACPreview->Visible()) << "nothing until a row is selected";
  EXPECT_EQ(form->memDetails->GetText(), "");

  const std::string preview = world->folder() + "NeatrixTempFile.html";
  // Selecting a row writes a preview page whose input is named after that row; selecting another
  // row writes the page again.
  ListView_SetItemState(form->clbMain->Handle(), 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  gui::ProcessMessages();
  EXPECT_EQ(world->ReadFile(preview),
            "<HTML><HEAD></HEAD><BODY><FORM><INPUT NAME=\"address\" SIZE=\"15\"></BODY></HTML>\r\n");
  ListView_SetItemState(form->clbMain->Handle(), 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  gui::ProcessMessages();
  EXPECT_EQ(world->ReadFile(preview),
            "<HTML><HEAD></HEAD><BODY><FORM><INPUT NAME=\"Email\" SIZE=\"15\"></BODY></HTML>\r\n");
  EXPECT_EQ(form->wbRegACL, nullptr) << "the test bed's Wine has no HTML engine";
  EXPECT_TRUE(form->lblRegACPreview->Visible());
  // With no HTML control, the label says the preview can't be shown.
  EXPECT_EQ(form->lblRegACPreview->GetText(), "The preview is unavailable.");

  form->ChooseSection(SectionCode::TF);
  // Leaving Auto complete hides its panel.
  EXPECT_FALSE(form->pnlRegAC->Visible());
}

}  // namespace
}  // namespace nx::test
