/*
 * TfrmSettings is a dialog form that owns its controls through unique_ptrs and reads and writes an
 * AppSettings through its SettingsStore. It also hosts an UpdateCheck by privately implementing
 * the UpdateCheckHost callbacks, so those calls reach the form only through whatever the form
 * hands itself to. Everything it needs from the machine comes through the borrowed
 * SettingsContext. The enabled state of the Apply button doubles as the form's modified flag.
 */
#pragma once
// TfrmSettings: the general settings, the update check and the way to the
// advanced settings.
#include <functional>
#include <memory>
#include <vector>

#include "core/FileFind.h"
#include "services/DeletionGuard.h"
#include "services/SettingsStore.h"
#include "settings/logic/SettingsRules.h"
#include "settings/logic/UpdateCheck.h"
#include "wingui/CheckableButton.h"
#include "wingui/DialogForm.h"
#include "wingui/Edit.h"
#include "wingui/PaintBox.h"
#include "wingui/ProgressBar.h"
#include "wingui/ToolTip.h"
#include "wingui/TreeList.h"
#include "wingui/WhatsThis.h"

namespace nx {

// What the settings window works with; the main window lends it.
struct SettingsContext {
  // References only: the context lends these objects, and the form never owns or replaces them.
  Registry& registry;
  FileSystem& files;
  FileFinder& finder;
  FileRemoval& removal;
  const DeletionGuard& guard;
  WebDownload& web;
  const Clock& clock;
  std::string programFolder;  // ends in "\"
  std::string programPath;
  std::string tempFolder;
  std::string currentLanguage;
  std::vector<char> fixedDrives;      // in letter order
  // Set after the fields above, by the window's opener.
  std::function<void()> clearStatus{};  // the main window's second status panel
  std::function<void()> openAdvanced{};
  std::function<void(const std::string& topic)> showHelp{};
  std::function<std::optional<std::string>(HWND owner, const std::string& title)> askFolder{};
  std::function<bool(const std::string& path)> startInstaller{};
  std::function<void()> endProgram{};
};

// Private bases, so only the form and what it passes itself to can treat it as a display-options
// target or an update-check host.
class TfrmSettings : public gui::DialogForm, private DisplayOptionsTarget, private UpdateCheckHost {
public:
  explicit TfrmSettings(SettingsContext& context);

  std::unique_ptr<gui::CheckBox> cbAppEnableLogg, cbAppLoggScans, cbAppLoggDeleted, cbAppShowHints, cbEnabledBackup;
  std::unique_ptr<gui::Edit> edBackupdir;
  std::unique_ptr<gui::Button> btnBrowsBackupdir, btnEmptyBackup;
  std::unique_ptr<gui::Label> lblBackupdir, Label1, Label4, lblupdate1, lblupdate2, lblConnect;
  std::unique_ptr<gui::TreeList> clAppScanDrives;
  std::unique_ptr<gui::RadioButton> rbAppEnglish, rbAppSwedish;
  std::unique_ptr<gui::PaintBox> imgEng, imgSwe;
  std::unique_ptr<gui::Button> cbCheckUpdate;
  std::unique_ptr<gui::ProgressBar> pbDownload;
  std::unique_ptr<gui::Button> btnDefault, btnApply, btnAdvanced, btnAppClose;
  gui::WhatsThis whatsThis;

  // Unsaved changes are exactly an enabled Apply button; Changed below is what sets it.
  bool Modified() const { return btnApply->Enabled(); }
  void btnApplyClick();

private:
  void CreateControls();
  void BindHelp();
  void FillControls();
  void ShowValues();
  void ApplyLogRules();
  void ApplyBackupRules();
  void Changed() { btnApply->SetEnabled(true); }
  void ChooseLanguage(bool swedish);
  void LeaveFolderBox();
  void btnEmptyBackupClick();
  void btnDefaultClick();
  void ShowBackupSize();

  void FormShow() override;
  bool FormClose() override;
  bool FormKeyDown(int key, bool ctrl, bool shift, bool alt) override;

  void ApplyHints(bool showHints) override;
  // Hot tracking is ignored here; of the display options, only hints have an effect on this form.
  void ApplyHotTrack(bool) override {}

  int ShowMsg(const std::string& caption, const std::string& text, const std::string& leftCaption,
              const std::string& rightCaption, bool showLeft, bool showRight) override;
  void SetChecking(bool checking) override;
  // Update-check status goes straight into the label, with no formatting of its own.
  void SetConnectText(const std::string& text) override { lblConnect->SetText(text); }
  void ShowProgress(int maximum) override;
  void SetProgress(int position) override { pbDownload->SetPosition(position); }
  void ProcessMessages() override;
  // Calls the context's callback without a check, so the opener must have set startInstaller
  // before an update can reach the install stage.
  bool StartInstaller(const std::string& path) override { return context_.startInstaller(path); }
  void EndProgram() override;

  // Held by reference, so the SettingsContext must outlive the form.
  SettingsContext& context_;
  SettingsStore store_;
  AppSettings settings_;
  // Drives the update check and reports back through the host overrides above.
  UpdateCheck update_;
  std::unique_ptr<gui::ToolTip> tips_;
  std::vector<gui::Control*> components_;
};

}  // namespace nx
