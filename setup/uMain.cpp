/*
 * The setup program's wizard window. It builds a painted title strip, six stacked page panels and
 * the navigation buttons, and leaves page flow and button states to SetupWizard through ShowPage.
 * Texts come from the English or Swedish table and are reapplied on every language change and
 * after installation. Next on the folder page first runs PrepareFolder; Next on the Verify page
 * runs Installation and keeps whether the program was installed, which picks the final page's
 * text.
 */
#include "setup/uMain.h"

#include "win32/QuestionBox.h"
#include "win32/WideText.h"
#include "wingui/FileDialogs.h"
#include "wingui/Gradient.h"

namespace nx::setup {
namespace {

// Client pixels: the page area is 548 - 193 = 355 wide and 284 high, leaving a row below for the
// buttons at 294. kWidth is 355 - 24 = 331.
constexpr int kClientWidth = 548, kClientHeight = 329, kStripWidth = 193;
constexpr int kPageWidth = kClientWidth - kStripWidth, kPageHeight = 284;
constexpr int kLeft = 12, kWidth = kPageWidth - 2 * kLeft;
constexpr int kButtonTop = 294, kButtonWidth = 100, kButtonHeight = 25;

}  // namespace

TfrmMain::TfrmMain(SetupContext context)
    : DialogForm("", gui::DialogFrame::Tool),
      context_(context),
      english_(context.texts, kEnglishTable),
      swedish_(context.texts, kSwedishTable) {
  HWND self = Handle();
  imgStrip = std::make_unique<gui::PaintBox>(self, gui::Bounds{0, 0, kStripWidth, kClientHeight});
  // A font is created on each paint and deleted only after the previous font is selected back, so
  // each paint releases what it made. The negative height asks for a character height rather than
  // a cell height.
  imgStrip->onPaint = [this](HDC dc, const RECT& area) {
    gui::FillVerticalGradient(dc, area, RGB(0, 70, 140), RGB(120, 190, 240));
    RECT title{area.left + 12, area.top + 24, area.right - 12, area.top + 64};
    SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(255, 255, 255));
    HFONT font = CreateFontW(-26, 0, 0, 0, FW_BOLD, TRUE, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, L"Arial");
    HGDIOBJ old = SelectObject(dc, font);
    DrawTextW(dc, L"Neatrix!", -1, &title, DT_LEFT | DT_SINGLELINE);
    SelectObject(dc, old);
    DeleteObject(font);
  };
  // All six panels share one rectangle; their index matches the WizardPage order, and ShowPage
  // keeps just the current one visible.
  for (auto& page : pnlPages)
    page = std::make_unique<gui::Panel>(self, gui::Bounds{kStripWidth, 0, kPageWidth, kPageHeight},
                                        GetSysColor(COLOR_BTNFACE));

  // Labels default to one line of 16 pixels; two-line texts get 32.
  auto label = [](gui::Panel& page, int top, int height = 16) {
    return std::make_unique<gui::Label>(page.Handle(), gui::Bounds{kLeft, top, kWidth, height}, "");
  };
  HWND first = pnlPages[0]->Handle();
  Label3 = label(*pnlPages[0], 16);
  Label1 = label(*pnlPages[0], 52, 32);
  Label2 = label(*pnlPages[0], 92, 32);
  Label16 = label(*pnlPages[0], 150);
  rbENG = std::make_unique<gui::RadioButton>(first, gui::Bounds{kLeft + 8, 172, 160, 20}, "");
  rbSVE = std::make_unique<gui::RadioButton>(first, gui::Bounds{kLeft + 8, 194, 160, 20}, "");
  // English is checked to match SetEnglishTexts at the end of the constructor.
  rbENG->SetChecked(true);
  rbENG->onClick = [this] { rbENGClick(); };
  rbSVE->onClick = [this] { rbSVEClick(); };

  HWND license = pnlPages[1]->Handle();
  Label4 = label(*pnlPages[1], 16);
  reLicense = std::make_unique<gui::Memo>(license, gui::Bounds{kLeft, 40, kWidth, 184}, true, true);
  rbAgree = std::make_unique<gui::RadioButton>(license, gui::Bounds{kLeft + 8, 232, 200, 20}, "");
  rbNotAgree = std::make_unique<gui::RadioButton>(license, gui::Bounds{kLeft + 8, 254, 200, 20}, "");
  // "Not agree" starts checked, so Next on the license page asks about aborting until the user
  // picks "agree".
  rbNotAgree->SetChecked(true);

  HWND path = pnlPages[2]->Handle();
  Label5 = label(*pnlPages[2], 16);
  Label7 = label(*pnlPages[2], 52);
  edInstallFolder = std::make_unique<gui::Edit>(path, gui::Bounds{kLeft, 74, kWidth - 90, 22});
  // Right-aligned beside the edit: the edit ends at 12 + 241 = 253 and the button starts at 12 +
  // 331 - 84 = 259.
  CorelButton1 = std::make_unique<gui::Button>(path, gui::Bounds{kLeft + kWidth - 84, 73, 84, 24}, "");
  CorelButton1->onClick = [this] { CorelButton1Click(); };
  Label8 = label(*pnlPages[2], 120, 32);
  cbCreateShortcut = std::make_unique<gui::CheckBox>(path, gui::Bounds{kLeft + 8, 158, 200, 20}, "");
  cbCreateShortcut->SetChecked(true);

  Label6 = label(*pnlPages[3], 16);
  Label9 = label(*pnlPages[3], 52);
  Label10 = label(*pnlPages[3], 70);
  Label11 = label(*pnlPages[3], 104);
  Label12 = label(*pnlPages[4], 52);
  Label13 = label(*pnlPages[5], 52);
  Label14 = label(*pnlPages[5], 78);

  auto button = [self](int left) {
    return std::make_unique<gui::Button>(self, gui::Bounds{left, kButtonTop, kButtonWidth, kButtonHeight}, "");
  };
  btnPrior = button(kStripWidth + kLeft);
  btnNext = button(kStripWidth + kLeft + kButtonWidth + 8);
  btnExit = button(kClientWidth - kLeft - kButtonWidth);
  // Exit and Finish share one place. Exit shows before the Install page and Finish only on Done,
  // so they never show together and neither shows during installation.
  btnFinish = button(kClientWidth - kLeft - kButtonWidth);
  btnPrior->onClick = [this] { btnPriorClick(); };
  btnNext->onClick = [this] { btnNextClick(); };
  btnExit->onClick = [this] { btnExitClick(); };
  btnFinish->onClick = [this] { btnFinishClick(); };
  btnFinish->SetVisible(false);
  SetDefaultButton(*btnNext);

  std::string stored;
  // On an update the folder is fixed to the stored one, and editing and browsing are disabled.
  isUpdate_ = nx::IsUpdate(context_.registry, &stored);
  if (isUpdate_) {
    edInstallFolder->SetText(stored);
    edInstallFolder->SetEnabled(false);
    CorelButton1->SetEnabled(false);
  } else {
    edInstallFolder->SetText(ProposedFolder(context_.registry));
  }
  // Must follow IsUpdate, because ApplyTexts picks the install or update texts from isUpdate_.
  SetEnglishTexts();
  ShowPage();
  SetClientSize(kClientWidth, kClientHeight);
  CenterOnScreen();
}

const TextSource& TfrmMain::Texts() const {
  // The cast gives both branches of the conditional the same type.
  return language_ == SetupLanguage::Swedish ? static_cast<const TextSource&>(swedish_) : english_;
}

void TfrmMain::SetEnglishTexts() {
  language_ = SetupLanguage::English;
  ApplyTexts();
}

void TfrmMain::SetSwedishTexts() {
  language_ = SetupLanguage::Swedish;
  ApplyTexts();
}

void TfrmMain::ApplyTexts() {
  const TextSource& texts = Texts();
  auto text = [&texts](Str id) { return texts.Get(id); };
  UpdateTexts update = TextsFor(isUpdate_);
  SetCaption(text(update.caption));
  btnPrior->SetText(text(Str::SetupPrior));
  btnNext->SetText(text(Str::SetupNext));
  btnExit->SetText(text(Str::SetupExit));
  btnFinish->SetText(text(Str::SetupFinish));
  Label3->SetText(text(Str::SetupStep1));
  Label1->SetText(text(update.about));
  Label2->SetText(text(update.goOn));
  Label16->SetText(text(Str::SetupLanguage));
  rbENG->SetText(text(Str::SetupEnglish));
  rbSVE->SetText(text(Str::SetupSwedish));
  Label4->SetText(text(Str::SetupStep2));
  reLicense->SetText(text(Str::SetupLicense));
  rbAgree->SetText(text(Str::SetupAgree));
  rbNotAgree->SetText(text(Str::SetupNotAgree));
  Label5->SetText(text(Str::SetupStep3));
  Label7->SetText(text(Str::SetupWhere));
  CorelButton1->SetText(text(Str::SetupBrowse));
  Label8->SetText(text(Str::SetupShortcutQuestion));
  cbCreateShortcut->SetText(text(Str::SetupCreateShortcut));
  Label6->SetText(text(Str::SetupStep4));
  Label9->SetText(text(Str::SetupReady1));
  Label10->SetText(text(Str::SetupReady2));
  Label11->SetText(text(Str::SetupReady3));
  Label12->SetText(text(Str::SetupCopying));
  // Depends on installed_, which is why RunInstallation applies the texts again afterwards.
  Label13->SetText(text(installed_ ? update.done : Str::SetupNotInstalled));
  Label14->SetText(text(update.leave));
}

void TfrmMain::ShowPage() {
  int shown = static_cast<int>(wizard_.Page());
  for (int i = 0; i < 6; ++i) pnlPages[i]->SetVisible(i == shown);
  btnPrior->SetEnabled(wizard_.PriorEnabled());
  btnNext->SetEnabled(wizard_.NextEnabled());
  btnExit->SetVisible(wizard_.ExitVisible());
  btnFinish->SetVisible(wizard_.FinishVisible());
}

void TfrmMain::Inform(Str message) {
  // The box's title is the window's current caption.
  MessageBoxW(Handle(), Widen(Texts().Get(message)).c_str(), Widen(GetText()).c_str(), MB_OK | MB_ICONINFORMATION);
}

bool TfrmMain::Ask(Str question) {
  return AskQuestionBox(Handle(), Texts().Get(question), Texts().Get(Str::SetupInformation),
                        Texts().Get(Str::DialogYes), Texts().Get(Str::DialogNo));
}

void TfrmMain::btnNextClick() {
  // Only the folder page validates. An invalid text is left as typed; otherwise the normalized
  // folder is written back, even when creating it failed.
  if (wizard_.Page() == WizardPage::Path) {
    std::string folder = edInstallFolder->GetText();
    FolderCheck check = PrepareFolder(folder, context_.files);
    if (check == FolderCheck::Invalid) {
      Inform(Str::SetupNoFolder);
      SetFocus(edInstallFolder->Handle());
      return;
    }
    edInstallFolder->SetText(folder);
    if (check == FolderCheck::CreateFailed) {
      Inform(Str::SetupFolderFailed);
      return;
    }
  }
  // The agreement is read on every page, but only the license page uses it.
  switch (wizard_.Next(rbAgree->Checked())) {
    case NextStep::AskAbort:
      // Declining the question leaves the wizard on the license page.
      if (Ask(Str::SetupDisagree)) {
        Inform(Str::SetupAborted);
        Close();
      }
      return;
    case NextStep::Install:
      RunInstallation();
      return;
    case NextStep::ShowPage:
      ShowPage();
      return;
  }
}

void TfrmMain::RunInstallation() {
  // The installation runs inside this call, so the Install page is shown and repainted at once,
  // before any work starts.
  ShowPage();
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Installation installation(context_.platform, context_.files, context_.registry, context_.links);
  // The edit holds the folder as normalized by PrepareFolder. Each message from the installation
  // is shown in a box as it comes.
  installed_ = installation
                   .RunInstallation({edInstallFolder->GetText(), language_, cbCreateShortcut->Checked()},
                                    [this](Str message) { Inform(message); })
                   .programInstalled;
  // The order matters: Finish sets the Done page, ApplyTexts picks the done or not-installed text,
  // and ShowPage reveals Finish.
  wizard_.Finish();
  ApplyTexts();
  ShowPage();
}

void TfrmMain::btnPriorClick() {
  wizard_.Prior();
  ShowPage();
}

void TfrmMain::CorelButton1Click() {
  // The chosen folder is not checked here; PrepareFolder checks it on Next.
  if (auto chosen = gui::AskFolder(Handle(), Texts().Get(Str::SetupBrowseTitle))) edInstallFolder->SetText(*chosen);
}

// Returns whether the window may close: without asking once the installation has run, otherwise
// only after the user confirms the abort.
bool TfrmMain::FormClose() {
  if (!wizard_.CloseAsks()) return true;
  if (!Ask(Str::SetupAbortQuestion)) return false;
  Inform(Str::SetupAborted);
  return true;
}

}  // namespace nx::setup
