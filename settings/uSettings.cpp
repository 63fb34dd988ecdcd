/*
 * The general settings dialog: it builds its controls in code, fills them from the settings store
 * when shown, and writes them back as general settings on Apply. Edits enable Apply, FormShow
 * disables it again, and FormClose asks before closing while changes are pending. The same window
 * handles emptying the backup folder, switching hints on and off at once, and the update check, to
 * which it hands itself through update_.Run. The methods at the end give that check the busy
 * cursor, the progress bar, message pumping and program ending.
 */
#include "settings/uSettings.h"

#include <algorithm>

#include "core/TextUtil.h"
#include "core/Texts.h"
#include "dialogs/uMsgFrm.h"
#include "services/BackupFiles.h"
#include "services/Sweep.h"
#include "wingui/Application.h"

namespace nx {
namespace {

// The client area is 480 by 420; kRow is the vertical step between the stacked log boxes.
constexpr int kClientWidth = 480, kClientHeight = 420;
constexpr int kMargin = 10, kButtonWidth = 90, kButtonHeight = 25, kRow = 22;
constexpr COLORREF kBlue = RGB(0, 82, 147), kYellow = RGB(254, 204, 0), kRed = RGB(206, 17, 36);

// The brush is created for each fill and deleted straight after, so painting holds no GDI brush
// between calls.
void Fill(HDC dc, RECT area, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

// A flag with a cross: the Swedish one off-centre, the English one centred.
void PaintFlag(HDC dc, const RECT& area, COLORREF field, COLORREF cross, bool nordic) {
  Fill(dc, area, field);
  const int width = area.right - area.left, height = area.bottom - area.top;
  // The bar is a fifth of the height, at least 2 pixels. For the 27 by 18 flags: bar 3, the
  // Swedish upright starts 27*5/16 = 8 pixels in, the English one (27-3)/2 = 12, and the crossbar
  // starts (18-3)/2 = 7 down.
  const int bar = std::max(2, height / 5);
  const int crossX = nordic ? area.left + width * 5 / 16 : area.left + (width - bar) / 2;
  Fill(dc, {crossX, area.top, crossX + bar, area.bottom}, cross);
  const int crossY = area.top + (height - bar) / 2;
  Fill(dc, {area.left, crossY, area.right, crossY + bar}, cross);
  // The grey frame is drawn last so that it lies over the field and the cross.
  FrameRect(dc, &area, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
}

std::string FileNameOf(const std::string& path) {
  // With no backslash, find_last_of gives npos and npos + 1 wraps to 0, so the whole text comes
  // back; "C:\\App\\run.exe" gives "run.exe".
  return path.substr(path.find_last_of('\\') + 1);
}

}  // namespace

// The update checker gets its base URL from the registry, plus the program folder, the bare
// executable name and the temp folder.
TfrmSettings::TfrmSettings(SettingsContext& context)
    : DialogForm(Text(Str::SettingsCaption), gui::DialogFrame::Tool),
      whatsThis(Text(Str::WhatsThis), [this](const std::string& topic) { context_.showHelp(topic); }),
      context_(context),
      store_(context.registry, context.files, context.programFolder),
      update_(context.registry, context.files, context.removal, context.web, context.clock,
              {UpdateBaseUrl(context.registry), context.programFolder, FileNameOf(context.programPath),
               context.tempFolder}) {
  CreateControls();
  BindHelp();
  // ApplyHints goes through tips_, so the tooltip has to exist before any hint setting is applied.
  tips_ = std::make_unique<gui::ToolTip>(Handle());
  SetClientSize(kClientWidth, kClientHeight);
  CenterOnScreen();
}

// The box and button helpers add each control they make to components_, the set whose hints
// ApplyHints switches; half is 240.
void TfrmSettings::CreateControls() {
  HWND self = Handle();
  const int half = kClientWidth / 2;
  auto box = [&](int left, int top, int width, Str caption) {
    auto made = std::make_unique<gui::CheckBox>(self, gui::Bounds{left, top, width, 20}, Text(caption));
    components_.push_back(made.get());
    return made;
  };
  cbAppEnableLogg = box(kMargin, kMargin, half - kMargin, Str::SettingsEnableLog);
  // The two log options are indented 18 pixels under the main log box.
  cbAppLoggScans = box(kMargin + 18, kMargin + kRow, half - kMargin - 18, Str::SettingsLogScans);
  cbAppLoggDeleted = box(kMargin + 18, kMargin + 2 * kRow, half - kMargin - 18, Str::SettingsLogDeleted);
  cbAppShowHints = box(half, kMargin, half - kMargin, Str::SettingsShowHints);
  cbEnabledBackup = box(kMargin, 90, kClientWidth - 2 * kMargin, Str::SettingsEnableBackup);

  // buttonsLeft is 480 - 10 - 180 - 6 = 284, so Browse sits at 284, Delete at 380, and the folder
  // box fills 10 to 278.
  const int buttonsLeft = kClientWidth - kMargin - 2 * kButtonWidth - 6;
  edBackupdir = std::make_unique<gui::Edit>(self, gui::Bounds{kMargin, 113, buttonsLeft - kMargin - 6, 23});
  edBackupdir->hint = Text(Str::SettingsHintBackupFolder);
  btnBrowsBackupdir = std::make_unique<gui::Button>(self, gui::Bounds{buttonsLeft, 112, kButtonWidth, kButtonHeight},
                                                    Text(Str::SettingsBrowse));
  btnEmptyBackup = std::make_unique<gui::Button>(
      self, gui::Bounds{buttonsLeft + kButtonWidth + 6, 112, kButtonWidth, kButtonHeight}, Text(Str::SettingsDelete));
  lblBackupdir = std::make_unique<gui::Label>(self, gui::Bounds{kMargin, 142, kClientWidth - 2 * kMargin, 18}, "");

  Label1 = std::make_unique<gui::Label>(self, gui::Bounds{kMargin, 172, 150, 18}, Text(Str::SettingsScanDrives));
  clAppScanDrives = std::make_unique<gui::TreeList>(self, gui::Bounds{kMargin, 192, 150, 110});
  clAppScanDrives->SetColumns({{Text(Str::SettingsScanDrives), 120}});
  // Beside the drive list, wide enough for the longer translations.
  const int right = 180;
  Label4 = std::make_unique<gui::Label>(self, gui::Bounds{right, 172, 150, 18}, Text(Str::SettingsLanguage));
  rbAppEnglish = std::make_unique<gui::RadioButton>(self, gui::Bounds{right, 194, 130, 20}, Text(Str::SettingsEnglish));
  rbAppSwedish = std::make_unique<gui::RadioButton>(self, gui::Bounds{right, 220, 130, 20}, Text(Str::SettingsSwedish));
  imgEng = std::make_unique<gui::PaintBox>(self, gui::Bounds{right + 136, 195, 27, 18});
  imgSwe = std::make_unique<gui::PaintBox>(self, gui::Bounds{right + 136, 221, 27, 18});
  imgEng->onPaint = [](HDC dc, const RECT& area) { PaintFlag(dc, area, RGB(255, 255, 255), kRed, false); };
  imgSwe->onPaint = [](HDC dc, const RECT& area) { PaintFlag(dc, area, kBlue, kYellow, true); };
  imgEng->hint = Text(Str::SettingsEnglish);
  imgSwe->hint = Text(Str::SettingsSwedish);
  for (gui::Control* control : std::initializer_list<gui::Control*>{
           edBackupdir.get(), btnBrowsBackupdir.get(), btnEmptyBackup.get(), lblBackupdir.get(), Label1.get(),
           clAppScanDrives.get(), Label4.get(), rbAppEnglish.get(), rbAppSwedish.get(), imgEng.get(), imgSwe.get()})
    components_.push_back(control);

  // rightWidth is 480 - 180 - 10 = 290, the update column's width up to the right margin.
  const int rightWidth = kClientWidth - right - kMargin;
  lblupdate1 = std::make_unique<gui::Label>(self, gui::Bounds{right, 256, rightWidth, 18}, Text(Str::SettingsUpdate1));
  lblupdate2 = std::make_unique<gui::Label>(self, gui::Bounds{right, 274, rightWidth, 18}, Text(Str::SettingsUpdate2));
  cbCheckUpdate = std::make_unique<gui::Button>(self, gui::Bounds{right, 296, kButtonWidth, kButtonHeight},
                                                Text(Str::SettingsCheck));
  cbCheckUpdate->hint = Text(Str::SettingsHintCheck);
  lblConnect = std::make_unique<gui::Label>(self, gui::Bounds{right, 326, rightWidth, 18}, "");
  pbDownload = std::make_unique<gui::ProgressBar>(self, gui::Bounds{right, 346, rightWidth, 14});
  // The progress bar stays hidden until ShowProgress shows it.
  pbDownload->SetVisible(false);

  const int top = kClientHeight - kMargin - kButtonHeight;
  // Four buttons with 6-pixel gaps: (480 - 20 - 18) / 4 = 110 each, at left 10, 126, 242 and 358.
  const int width = (kClientWidth - 2 * kMargin - 3 * 6) / 4;
  auto button = [&](int index, Str caption) {
    auto made = std::make_unique<gui::Button>(
        self, gui::Bounds{kMargin + index * (width + 6), top, width, kButtonHeight}, Text(caption));
    components_.push_back(made.get());
    return made;
  };
  btnDefault = button(0, Str::SettingsLoadDefault);
  btnAdvanced = button(1, Str::SettingsAdvanced);
  btnApply = button(2, Str::SettingsApply);
  btnAppClose = button(3, Str::SettingsClose);
  for (gui::Control* control :
       std::initializer_list<gui::Control*>{lblupdate1.get(), lblupdate2.get(), cbCheckUpdate.get(), lblConnect.get()})
    components_.push_back(control);

  // Turning logging on ticks "log deleted" by default; ApplyLogRules then clears both options if
  // logging is off and sets their enabled state to match.
  cbAppEnableLogg->onClick = [this] {
    if (cbAppEnableLogg->Checked()) cbAppLoggDeleted->SetChecked(true);
    ApplyLogRules();
    Changed();
  };
  for (gui::CheckBox* changing : {cbAppLoggScans.get(), cbAppLoggDeleted.get()})
    changing->onClick = [this] { Changed(); };
  cbAppShowHints->onClick = [this] {
    // Hints change on this window at once, before anything is saved.
    ApplyHints(cbAppShowHints->Checked());
    Changed();
  };
  cbEnabledBackup->onClick = [this] {
    ApplyBackupRules();
    Changed();
  };
  edBackupdir->onChange = [this] { Changed(); };
  edBackupdir->onExit = [this] { LeaveFolderBox(); };
  btnBrowsBackupdir->onClick = [this] {
    // A cancelled folder choice leaves the text as it was; focus goes back to the box either way,
    // so leaving it later runs the folder check.
    if (auto chosen = context_.askFolder(Handle(), Text(Str::SettingsChooseBackupFolder)))
      edBackupdir->SetText(*chosen);
    SetFocus(edBackupdir->Handle());
  };
  btnEmptyBackup->onClick = [this] { btnEmptyBackupClick(); };
  clAppScanDrives->onItemChecked = [this](gui::TreeListPath) { Changed(); };
  rbAppEnglish->onClick = [this] { ChooseLanguage(false); };
  rbAppSwedish->onClick = [this] { ChooseLanguage(true); };
  imgEng->onClick = [this] { ChooseLanguage(false); };
  imgSwe->onClick = [this] { ChooseLanguage(true); };
  // The update check gets this window itself as its target.
  cbCheckUpdate->onClick = [this] { update_.Run(*this); };
  btnDefault->onClick = [this] { btnDefaultClick(); };
  btnAdvanced->onClick = [this] { context_.openAdvanced(); };
  btnApply->onClick = [this] { btnApplyClick(); };
  btnAppClose->onClick = [this] { Close(); };
}

// Controls are grouped by help topic, so each control in a group opens the same topic.
void TfrmSettings::BindHelp() {
  whatsThis.Bind(*this, "", false);
  for (gui::Control* control :
       std::initializer_list<gui::Control*>{cbAppEnableLogg.get(), cbAppLoggScans.get(), cbAppLoggDeleted.get()})
    whatsThis.Bind(*control, "Log");
  whatsThis.Bind(*cbAppShowHints, "Hint");
  for (gui::Control* control : std::initializer_list<gui::Control*>{cbEnabledBackup.get(), edBackupdir.get(),
                                                                    btnBrowsBackupdir.get(), btnEmptyBackup.get()})
    whatsThis.Bind(*control, "Backup");
  whatsThis.Bind(*clAppScanDrives, "Drives");
  whatsThis.Bind(*Label1, "Drives");
  for (gui::Control* control :
       std::initializer_list<gui::Control*>{rbAppEnglish.get(), rbAppSwedish.get(), imgEng.get(), imgSwe.get()})
    whatsThis.Bind(*control, "Language");
  for (gui::Control* control :
       std::initializer_list<gui::Control*>{cbCheckUpdate.get(), lblupdate1.get(), lblupdate2.get(), lblConnect.get()})
    whatsThis.Bind(*control, "update");
  whatsThis.AttachMenu(*lblBackupdir);
  whatsThis.AttachMenu(*Label4);
}

// FillControls runs first because ShowBackupSize reads the BackupDir it loads; Apply is disabled
// last, so the window opens unmodified whatever the filling did.
void TfrmSettings::FormShow() {
  FillControls();
  whatsThis.SetTopic("");
  ShowBackupSize();
  if (context_.clearStatus) context_.clearStatus();
  lblConnect->SetText(FormatText(Text(Str::UpdateDaysSinceCheck), {std::to_string(update_.DaysSinceUpdateCheck())}));
  btnApply->SetEnabled(false);
}

void TfrmSettings::FillControls() {
  // If loading fails, settings_ gets the defaults instead, so the controls always have values to
  // show.
  if (!store_.LoadSettings(settings_, *this)) store_.ApplyDefaultSettings(settings_, *this);
  ShowValues();
  // The language buttons follow the running language, not the stored settings.
  const bool swedish = context_.currentLanguage == "Swedish";
  rbAppSwedish->SetChecked(swedish);
  rbAppEnglish->SetChecked(!swedish);
}

void TfrmSettings::ShowValues() {
  cbAppEnableLogg->SetChecked(settings_.Logg);
  cbAppLoggDeleted->SetChecked(settings_.LoggDeleted);
  cbAppLoggScans->SetChecked(settings_.LoggScans);
  cbAppShowHints->SetChecked(settings_.ShowHints);
  cbEnabledBackup->SetChecked(settings_.Backup);
  edBackupdir->SetText(settings_.BackupDir);
  // One row for each fixed drive, ticked according to the stored drive letters, each with a check
  // box.
  TreeRows drives;
  for (const DriveEntry& entry : ScanDriveEntries(context_.fixedDrives, settings_.ScanDriveLetters))
    drives.push_back({.caption = entry.text, .checked = entry.ticked, .checkBoxShown = true});
  clAppScanDrives->SetRows(std::move(drives));
  // The two log options keep their values; only their state follows.
  cbAppLoggScans->SetEnabled(settings_.Logg);
  cbAppLoggDeleted->SetEnabled(settings_.Logg);
  // ApplyBackupRules sets the folder box and Browse button from the backup box's state.
  ApplyBackupRules();
}

void TfrmSettings::ApplyLogRules() {
  const bool enabled = cbAppEnableLogg->Checked();
  // Only switching logging off clears the two options; switching it on leaves them as they are.
  if (!enabled) {
    cbAppLoggScans->SetChecked(false);
    cbAppLoggDeleted->SetChecked(false);
  }
  cbAppLoggScans->SetEnabled(enabled);
  cbAppLoggDeleted->SetEnabled(enabled);
}

void TfrmSettings::ApplyBackupRules() {
  edBackupdir->SetEnabled(!cbEnabledBackup->Checked());
  btnBrowsBackupdir->SetEnabled(!cbEnabledBackup->Checked());
}

void TfrmSettings::ChooseLanguage(bool swedish) {
  // The two radio buttons are set together so that a click on a flag also keeps them exclusive.
  rbAppSwedish->SetChecked(swedish);
  rbAppEnglish->SetChecked(!swedish);
  Changed();
}

void TfrmSettings::LeaveFolderBox() {
  // Closing the window takes the focus away too; that is no leaving.
  if (!IsWindowVisible(Handle()) || !IsWindowEnabled(Handle())) return;
  const std::string text = edBackupdir->GetText();
  // An empty box is accepted; a missing folder is reported and focus returns to the box, but the
  // backslash is still added below.
  if (!text.empty() && !context_.files.DirectoryExists(text)) {
    ShowMsg(Text(Str::MessageCaption), Text(Str::SettingsMissingFolder), "", Text(Str::DialogOk), false, true);
    SetFocus(edBackupdir->Handle());
  }
  // For example "D:\\Backup" becomes "D:\\Backup\\"; the box is rewritten only when a backslash
  // was added.
  const std::string ended = WithTrailingBackslash(text);
  if (ended != text) edBackupdir->SetText(ended);
}

// Only the program's own backups go: the folder may be one the user keeps
// other files in, even a drive's root.
void TfrmSettings::btnEmptyBackupClick() {
  // The stored BackupDir is used, not the box's text, so an unsaved edit of the folder has no
  // effect here.
  const std::string folder = WithTrailingBackslash(settings_.BackupDir);
  const std::vector<std::string> backups = FindBackupFiles(context_.finder, context_.files, folder);
  if (backups.empty()) {
    ShowMsg(Text(Str::MessageCaption), FormatText(Text(Str::SettingsNoBackups), {folder}), "", Text(Str::DialogOk),
            false, true);
    return;
  }
  // Result 1 is the left (Yes) button; any other result, including closing the message, deletes
  // nothing.
  if (ShowMsg(Text(Str::DeleteCaption),
              FormatText(Text(Str::SettingsDeleteBackupsQuestion), {folder, std::to_string(backups.size())}),
              Text(Str::DialogYes), Text(Str::DialogNo), true, true) != 1)
    return;
  // Each backup goes through the sweep's own backup removal; Left() then holds the files it could
  // not remove, and their count is reported.
  Sweep sweep({context_.finder, context_.removal, context_.guard}, settings_, {});
  for (const std::string& file : backups) sweep.RemoveOwnBackup(file);
  if (!sweep.Left().empty())
    ShowMsg(Text(Str::MessageCaption),
            FormatText(Text(Str::SettingsBackupsNotDeleted), {std::to_string(sweep.Left().size())}), "",
            Text(Str::DialogOk), false, true);
  // The size label is refreshed after any deletion.
  ShowBackupSize();
}

void TfrmSettings::ShowBackupSize() {
  lblBackupdir->SetText(BackupFolderSizeText(context_.finder, settings_.BackupDir));
}

// The saved values are read from the controls, not from settings_, so whatever the window shows is
// what gets stored.
void TfrmSettings::btnApplyClick() {
  GeneralSettings general;
  general.Language = rbAppSwedish->Checked() ? "Swedish" : "English";
  std::vector<DriveEntry> drives;
  // Each drive row goes back as its caption and tick, which ScanDrivesText turns into the stored
  // text.
  for (const TreeRow& row : clAppScanDrives->Rows()) drives.push_back({row.caption, row.checked});
  general.ScanDrives = ScanDrivesText(drives);
  general.Logg = cbAppEnableLogg->Checked();
  general.LoggDeleted = cbAppLoggDeleted->Checked();
  general.LoggScans = cbAppLoggScans->Checked();
  general.ShowHints = cbAppShowHints->Checked();
  general.Backup = cbEnabledBackup->Checked();
  general.BackupDir = edBackupdir->GetText();
  if (store_.SaveGeneralSettings(general)) {
    ShowMsg(Text(Str::MessageCaption), Text(Str::SettingsSaved), "", Text(Str::DialogOk), false, true);
    // Apply stays enabled when saving fails, so the user can try again.
    btnApply->SetEnabled(false);
  } else {
    ShowMsg(Text(Str::MessageCaption), Text(Str::SaveSettingsFailed), "", Text(Str::DialogOk), false, true);
  }
  // The restart notice compares against the running language and appears whether or not saving
  // worked.
  if (general.Language != context_.currentLanguage)
    ShowMsg(Text(Str::MessageCaption), Text(Str::SettingsRestart), "", Text(Str::DialogOk), false, true);
}

void TfrmSettings::btnDefaultClick() {
  // Result 2 is the right (No) button; any other answer goes on to load the defaults.
  if (ShowMsg(Text(Str::ConfirmDeleteCaption), Text(Str::LoadDefaultsQuestion), Text(Str::DialogYes),
              Text(Str::DialogNo), true, true) == 2)
    return;
  // The defaults reach only settings_ and the controls; nothing is stored until Apply.
  store_.ApplyDefaultSettings(settings_, *this);
  // The window shows the defaults, so that Apply saves them.
  ShowValues();
  Changed();
}

bool TfrmSettings::FormClose() {
  // Returning true lets the window close: either nothing is pending, or the user did not answer No
  // to discarding.
  return !Modified() || ShowMsg(Text(Str::ConfirmDeleteCaption), Text(Str::DiscardQuestion), Text(Str::DialogYes),
                                Text(Str::DialogNo), true, true) != 2;
}

bool TfrmSettings::FormKeyDown(int key, bool, bool, bool) {
  // Only the key code is used; whatsThis decides whether the key is handled.
  return whatsThis.KeyDown(key);
}

void TfrmSettings::ApplyHints(bool showHints) {
  gui::ApplyHintSetting(*tips_, components_, showHints);
}

int TfrmSettings::ShowMsg(const std::string& caption, const std::string& text, const std::string& leftCaption,
                          const std::string& rightCaption, bool showLeft, bool showRight) {
  // Returns the button pressed, which this file reads as 1 for left and 2 for right.
  return nx::ShowMsg(caption, text, leftCaption, rightCaption, showLeft, showRight);
}

void TfrmSettings::SetChecking(bool checking) {
  gui::SetBusyCursor(checking);
  // The Check button is disabled while a check runs, so a second check cannot start on top of it.
  cbCheckUpdate->SetEnabled(!checking);
}

void TfrmSettings::ShowProgress(int maximum) {
  // Each download starts the bar from zero at the given maximum.
  pbDownload->SetMaximum(maximum);
  pbDownload->SetPosition(0);
  pbDownload->SetVisible(true);
}

void TfrmSettings::ProcessMessages() {
  gui::ProcessMessagesNowAndThen();
}

void TfrmSettings::EndProgram() {
  // Apply is disabled and the modal result set to cancel before the context ends the program.
  btnApply->SetEnabled(false);
  SetModalResult(gui::kModalCancel);
  context_.endProgram();
}

}  // namespace nx
