/*
 * Builds the main window and handles its life cycle: the constructor registers it as the main
 * form, creates the controls, loads the settings and logs the session start. FormShow reloads the
 * settings and returns to the About state. FormActivate reports any replaced settings and, for
 * "-Scan", starts one minimized automatic full scan and then ends the program. Setting names
 * replaced during a load are kept from the first load that had any and are told once per run.
 * WM_SIZE lays out the status bar, the bottom area and the result list again.
 */
#include "app/NxMain.h"

#include "app/SessionForms.h"
#include "app/logic/StartupRules.h"
#include "core/TextUtil.h"
#include "core/Texts.h"
#include "dialogs/uMsgFrm.h"
#include "services/ProgramVersion.h"
#include "win32/ShellOpen.h"
#include "wingui/Application.h"
#include "wingui/Gradient.h"

namespace nx {
namespace {

constexpr COLORREF kAboutColor = RGB(255, 255, 255);
// The light and dark colours are used in this order by the action buttons and swapped by the
// toolbar.
constexpr COLORREF kGradientLight = 11527928;  // AFE6F8
constexpr COLORREF kGradientDark = 2210014;    // 21B8DE
// Content to the right of the left panel starts at kLeftPanelWidth + 12, which is 199.
constexpr int kLeftPanelWidth = 187;
// The left panel starts at y 50, below the toolbar buttons, which span y 10 to 40.
constexpr int kToolbarHeight = 50;

}  // namespace

// Members are initialised in declaration order, so context_ is set before store_ and log_ are
// built from the same context.
TfrmMain::TfrmMain(MainContext& context)
    : Form(Text(Str::AppTitle), {CW_USEDEFAULT, CW_USEDEFAULT, 640, 480}),
      context_(context),
      store_(context.registry, context.files, context.programFolder),
      log_(context.files, context.codec, context.clock, context.formats, context.programFolder) {
  // Registered before the controls are created; the destructor clears it only if it still points
  // here.
  gui::SetMainForm(this);
  CreateControls();
  // FormCreate
  ResetAndLoadSettings();
  // Placed after the settings load, because the Logg setting decides whether anything is written.
  if (settings_.Logg) log_.WriteLog(Text(Str::SessionStarted));
  // The automatic scan may end before its window ever shows.
  if (IsAutoScan(context_.args)) TellReplacedSettings();
  lblMainNX->SetText(Text(Str::CaptionPrefix) + VersionText(kProgramVersion));
  // The scale factor is computed from the window's pixels per inch.
  scaleFactor_ = ScaleFactorFor(PixelsPerInch());
}

TfrmMain::~TfrmMain() {
  if (gui::MainForm() == this) gui::SetMainForm(nullptr);
}

bool TfrmMain::DebugMode() const {
  return IsDebugMode(context_.args);
}

void TfrmMain::CreateControls() {
  HWND self = Handle();
  int ppi = PixelsPerInch();
  boldFont_ = gui::OwnedFont(Font(), 0, true, ppi);
  versionFont_ = gui::OwnedFont(Font(), 10, false, ppi);
  logoFont_ = gui::OwnedFont(Font(), 28, true, ppi);
  tips_ = std::make_unique<gui::ToolTip>(self);
  tips_->SetPause(100);

  constexpr Str kToolbar[] = {Str::ToolbarExit,     Str::ToolbarFullScan, Str::ToolbarStop,
                              Str::ToolbarSettings, Str::ToolbarHelp,     Str::ToolbarAbout};
  // Buttons are placed at x = 8 + i*96 with a width of 90, so the sixth (i=5) spans 488 to 578.
  for (size_t i = 0; i < toolbar.size(); ++i) {
    // The toolbar wears the action buttons' colours the other way round.
    toolbar[i] = std::make_unique<gui::GradientButton>(self, gui::Bounds{8 + static_cast<int>(i) * 96, 10, 90, 30},
                                                       Text(kToolbar[i]), kGradientDark, kGradientLight);
    components_.push_back(toolbar[i].get());
  }
  // Stop starts disabled; SetIdle enables it only while an operation runs.
  tbtnStop().SetEnabled(false);
  tbtnMainExit().onClick = [this] { Close(); };
  tbtnStop().onClick = [this] { StopClick(); };
  tbtnAboutNX().onClick = [this] { ShowAboutState(); };
  tbtnFullScan().hint = Text(Str::ToolbarFullScan);
  tbtnFullScan().onClick = [this] { FullScanClick(); };
  // Does nothing until openSettings is wired. After the modal window closes, settings are reloaded
  // so its changes take effect.
  tbtnSettings().onClick = [this] {
    if (!openSettings) return;
    openSettings();
    ReloadSettings();
  };
  tbtnInformation().hint = Text(Str::ToolbarHelpHint);
  tbtnInformation().onClick = [this] {
    // Help needs the session forms, so the click does nothing before UseSessionForms.
    if (sessionForms_) ShowHelpTopic(*sessionForms_->frmInformation, HelpWindow::Main, MainHelpTopic(current_));
  };

  pnlALeftMain = std::make_unique<gui::Panel>(self, gui::Bounds{0, kToolbarHeight, kLeftPanelWidth, 200},
                                              GetSysColor(COLOR_BTNFACE));
  CreateGroups();
  CreateActionButtons();
  CreatePopupMenu();
  CreateResultList();

  Image1 = std::make_unique<gui::PaintBox>(self, gui::Bounds{kLeftPanelWidth + 12, 61, 420, 200});
  Image1->onPaint = [this](HDC dc, const RECT& area) { PaintLogo(dc, area); };
  lblMainURL = std::make_unique<gui::Label>(self, gui::Bounds{0, 279, 200, 16}, Text(Str::MakerUrl), SS_RIGHT);
  gui::Bounds logo = Image1->GetBounds();
  // Right-aligns the URL under the logo. For a logo at x 199 with width 420 and a text 100 wide,
  // the label is 104 wide and starts at 619 - 104 = 515.
  int urlWidth = lblMainURL->TextWidth(lblMainURL->GetText()) + 4;
  lblMainURL->SetBounds({logo.left + logo.width - urlWidth, 279, urlWidth, 16});
  lblMainURL->onClick = [] { ShellOpen(Text(Str::MakerUrl)); };

  pnlAMain = std::make_unique<gui::Panel>(self, gui::Bounds{kLeftPanelWidth + 12, 302, 420, 90}, kAboutColor);
  lblMainNX = std::make_unique<gui::Label>(pnlAMain->Handle(), gui::Bounds{16, 9, 380, 20}, "");
  lblMainNX->SetFont(versionFont_.Get());
  lblMainCopy = std::make_unique<gui::Label>(pnlAMain->Handle(), gui::Bounds{16, 36, 396, 48}, Text(Str::MakerNotice));

  sbMain = std::make_unique<gui::StatusBar>(self, std::vector<int>{260, 600});
  // components_ is the list ApplyHints switches tooltips on and off for.
  for (gui::Control* control : std::initializer_list<gui::Control*>{Image1.get(), lblMainURL.get(), pnlAMain.get(),
                                                                    lblMainNX.get(), lblMainCopy.get()})
    components_.push_back(control);
}

void TfrmMain::CreateActionButtons() {
  for (size_t i = 0; i < btnAction.size(); ++i) {
    btnAction[i] = std::make_unique<gui::GradientButton>(Handle(), gui::Bounds{kLeftPanelWidth + 12, 0, 80, 25}, "",
                                                         kGradientLight, kGradientDark);
    // Buttons are numbered from 1 for ActionClick, so i=2 is button 3 (Delete) and i=3 is button 4
    // (Scan).
    btnAction[i]->onClick = [this, i] { ActionClick(static_cast<int>(i) + 1); };
    components_.push_back(btnAction[i].get());
  }
}

void TfrmMain::ResetAndLoadSettings() {
  // All four groups collapse before the settings are loaded.
  for (SectionGroup group :
       {SectionGroup::System, SectionGroup::Internet, SectionGroup::History, SectionGroup::Registry})
    SetGroupState(group, false);
  ReloadSettings();
}

void TfrmMain::ReloadSettings() {
  // Temp masks load first. When LoadSettings reports failure, the defaults are applied instead.
  // Replaced names are kept only from the first load that had any, so later reloads cannot
  // overwrite them before they are told.
  store_.LoadTempMasks(settings_);
  SettingsLoad load = store_.LoadSettings(settings_, *this);
  if (!load) store_.ApplyDefaultSettings(settings_, *this);
  if (replacedSettings_.empty()) replacedSettings_ = std::move(load.replaced);
}

// Once a run: the log has it, and a user sees it once the window is up;
// the automatic scan, with nobody at the screen, only logs it.
void TfrmMain::TellReplacedSettings() {
  if (replacedSettings_.empty() || replacedSettingsTold_) return;
  replacedSettingsTold_ = true;
  std::string names;
  // Joins the names with commas, so {"A", "B"} becomes "A, B".
  for (const std::string& name : replacedSettings_) names += (names.empty() ? "" : ", ") + name;
  const std::string text = FormatText(Text(Str::SettingsReplaced), {names});
  // With nobody at the screen the text is only logged; otherwise it is logged when Logg is on and
  // shown as a notice.
  if (IsAutoScan(context_.args)) return LogUnattended(text);
  if (settings_.Logg) log_.WriteLog(OneLine(text));
  nx::ShowNotice(text);
}

void TfrmMain::ShowAboutState() {
  // The About button stays disabled while the About state is on view.
  tbtnAboutNX().SetEnabled(false);
  SelectSection(std::nullopt);
  HideMenuItems();
  SetActionButtons({});
  clbMain->SetVisible(false);
  pnlRegAC->SetVisible(false);
  lblKeyword->SetVisible(false);
  edKeywordSearch->SetVisible(false);
  for (SectionGroup group :
       {SectionGroup::System, SectionGroup::Internet, SectionGroup::History, SectionGroup::Registry})
    SetGroupState(group, false);
  Image1->SetVisible(true);
  lblMainURL->SetVisible(true);
  pnlAMain->SetVisible(true);
}

void TfrmMain::PaintLogo(HDC dc, const RECT& area) {
  gui::FillVerticalGradient(dc, area, RGB(0xF8, 0xE6, 0xAF), RGB(0xDE, 0xB8, 0x21));
  HGDIOBJ old = SelectObject(dc, logoFont_.Get());
  SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, RGB(0, 0, 160));
  RECT text = area;
  DrawTextW(dc, L"Neatrix!", -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The previous font is selected back, so the DC is returned as it was received.
  SelectObject(dc, old);
}

void TfrmMain::FormShow() {
  // Settings are reloaded on each show, and the window returns to 640×480 in the About state.
  ResetAndLoadSettings();
  SetSize(640, 480);
  SetActionButtons({});
  LayoutBottom();
  ShowAboutState();
}

void TfrmMain::FormActivate() {
  TellReplacedSettings();
  // The guards make the automatic scan run at most once and never after termination. Later
  // activations only retry telling replaced settings, which TellReplacedSettings itself limits to
  // once.
  if (!IsAutoScan(context_.args) || automaticScanStarted_ || gui::Terminated()) return;
  automaticScanStarted_ = true;
  Minimize();
  FullScanClick(true);
  gui::Terminate();
}

// The clamped size is written back through the references.
void TfrmMain::FormResize(int& width, int& height) {
  WindowSize size = ClampMainWindowSize({width, height});
  width = size.width;
  height = size.height;
}

// Returning true lets the close proceed; the two blank log lines separate sessions.
bool TfrmMain::FormClose() {
  if (settings_.Logg) {
    log_.WriteLog(Text(Str::SessionTerminated));
    log_.WriteLog(" ");
    log_.WriteLog(" ");
  }
  return true;
}

std::optional<LRESULT> TfrmMain::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_SIZE can arrive before the status bar exists, so the layout runs only once sbMain is made.
  if (message == WM_SIZE && sbMain) {
    sbMain->Relayout();
    LayoutBottom();
    LayoutResultList(current_);
  }
  return Form::HandleMessage(message, wParam, lParam);
}

void TfrmMain::ApplyHints(bool showHints) {
  gui::ApplyHintSetting(*tips_, components_, showHints);
}

void TfrmMain::ApplyHotTrack(bool hotTrack) {
  clbMain->SetHotTrack(hotTrack);
}

}  // namespace nx
