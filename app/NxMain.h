#pragma once
// TfrmMain, the main window: sections in four collapsible groups, the action
// buttons, the busy state, hot keys and the popup menu. Split by concern:
// NxMain.cpp (life and About state), NxMainSections.cpp (sections, groups,
// layout), NxMainBusy.cpp (busy state, Stop, the host of section operations),
// NxMainKeys.cpp (hot keys, popup menu), NxMainFullScan.cpp (the full scan).
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/MainContext.h"
#include "app/logic/EventLog.h"
#include "app/logic/FullScan.h"
#include "app/logic/HotKeys.h"
#include "app/logic/MultiCheck.h"
#include "app/logic/PopupRules.h"
#include "sections/SectionHost.h"
#include "sections/SectionResults.h"
#include "sections/Sections.h"
#include "services/SettingsStore.h"
#include "wingui/CheckableButton.h"
#include "wingui/Edit.h"
#include "wingui/Font.h"
#include "wingui/Form.h"
#include "wingui/GradientButton.h"
#include "wingui/HoverTracker.h"
#include "wingui/ImageList.h"
#include "wingui/Memo.h"
#include "wingui/PaintBox.h"
#include "wingui/PopupMenu.h"
#include "wingui/StatusBar.h"
#include "wingui/ToolTip.h"
#include "wingui/TreeList.h"
#include "wingui/WebBrowser.h"

namespace nx {

struct SessionForms;
class TfrmViewer;

class TfrmMain : public gui::Form, public SectionHost, private FullScanWindow, private DisplayOptionsTarget {
  // Declared first so they outlive the controls that use them.
  gui::OwnedFont boldFont_, versionFont_, logoFont_;
  gui::ImageList smallIcons_;

public:
  explicit TfrmMain(MainContext& context);
  ~TfrmMain() override;

  AppSettings& Settings() override { return settings_; }
  EventLog& Log() { return log_; }
  bool DebugMode() const;
  double ScaleFactor() const { return scaleFactor_; }
  std::string CurrentLanguage = "English";

  // Sections
  void SetOperations(SectionCode code, SectionOperations operations);
  std::optional<SectionCode> CurrentSection() const override { return current_; }
  void ChooseSection(SectionCode code) override;  // as a click on its button
  gui::RadioButton& SectionButton(SectionCode code) { return *sectionButtons_[static_cast<size_t>(code)]; }
  void ToggleGroup(SectionGroup group);  // as a click on its header
  bool GroupExpanded(SectionGroup group) const { return groups[static_cast<size_t>(group)].expanded; }
  void ShowAboutState();

  // SectionHost
  void SetIdle(bool idle) override;
  void SetStopEnabled(bool enabled) override;
  bool StopFlag() const override { return stopFlag_; }
  void SetStopFlag(bool stop) override { stopFlag_ = stop; }
  bool FullScanRunning() const override { return fullScanRunning_; }
  void SetFullScanRunning(bool running) override { fullScanRunning_ = running; }
  // tbtnFullScan; automatic is the unattended scan of "-Scan", whose
  // questions are logged and answered "no".
  void FullScanClick(bool automatic = false);
  void SetStatus(int panel, const std::string& text) override;
  void ProcessMessages() override;
  void Minimize() override { Form::Minimize(); }
  void Restore() override { Form::Restore(); }
  int ShowMsg(const std::string& caption, const std::string& text, const std::string& leftCaption,
              const std::string& rightCaption, bool showLeft, bool showRight) override;
  std::string InputValue(const std::string& initial) override;
  bool ConfirmDeletion(const std::string& folderOrKey, const std::vector<std::string>& items,
                       bool registryTexts) override;
  void WriteLog(std::string_view text) override { log_.WriteLog(text); }
  std::string KeywordText() const override { return edKeywordSearch->GetText(); }
  void EnableKeywordBox(bool enabled) override { edKeywordSearch->SetEnabled(enabled); }
  void FocusKeywordBox() override { ::SetFocus(edKeywordSearch->Handle()); }
  std::optional<std::string> AskSaveFile(const FileDialogOptions& options) override;
  std::optional<std::string> AskOpenFile(const FileDialogOptions& options) override;
  void ResetReadOnlyAnswer() override;
  ReadOnlyAnswer LastReadOnlyAnswer() const override;
  ReadOnlyAnswer AskReadOnly(const std::string& message) override;
  bool Idle() const { return idle_; }
  // The session's reused dialogs, created after the main window.
  void UseSessionForms(SessionForms& forms) { sessionForms_ = &forms; }
  void StopClick();

  // Keys and menu
  bool FormKeyDown(int key, bool ctrl, bool shift, bool alt) override;
  void PopupMenuOpening();
  int MenuId(PopupItem item) const { return menuIds_[static_cast<size_t>(item)]; }
  // The settings windows, shown modally; the settings are reloaded after.
  std::function<void()> openSettings;
  std::function<void(AdvancedPage)> openAdvancedSettings;
  // "Plugin editor...": the editor, shown modally; the History list is built
  // again when it closes.
  std::function<void()> openPluginEditor;
  // "Open Registry...": the registry editor at a key path.
  std::function<void(const std::string& path)> openRegistryAt;
  // The auto-complete preview file in the panel's browser; the empty text
  // shows a blank page. Without a browser that works, a line says so.
  void ShowAutoCompletePreview(const std::string& path);
  // The creation stamp of a snapshot file, for the snapshot summaries.
  std::function<std::string(const std::string& path)> snapshotStamp;

  // Results
  SectionResults& Results() override { return results_; }
  ResultRows Rows() const override;
  std::optional<size_t> SelectedRow() const override;
  void ShowSection(SectionCode code) override;
  void SetupResultColumns(SectionCode code);
  void ShowSummary(int kind) override;
  void ShowRows(const ResultRows& rows) override;
  void MultiCheck();
  // The comparison in view as a text report (the popup's "Save comparison...").
  void SaveComparison();
  void ExpandRows(ExpandCommand command);
  // "View...": the file viewer over this window, showing the selected row.
  void View1Click();

  // Controls, named as the window shows them.
  std::unique_ptr<gui::Panel> pnlALeftMain;
  std::array<std::unique_ptr<gui::GradientButton>, 6> toolbar;  // Exit, Full scan, Stop, Settings, Help, About
  gui::GradientButton& tbtnMainExit() { return *toolbar[0]; }
  gui::GradientButton& tbtnFullScan() { return *toolbar[1]; }
  gui::GradientButton& tbtnStop() { return *toolbar[2]; }
  gui::GradientButton& tbtnSettings() { return *toolbar[3]; }
  gui::GradientButton& tbtnInformation() { return *toolbar[4]; }
  gui::GradientButton& tbtnAboutNX() { return *toolbar[5]; }
  std::array<std::unique_ptr<gui::GradientButton>, 4> btnAction;
  std::unique_ptr<gui::Label> lblplugin;
  std::unique_ptr<gui::PaintBox> Image1;
  std::unique_ptr<gui::Panel> pnlAMain;
  std::unique_ptr<gui::Label> lblMainNX, lblMainCopy, lblMainURL;
  std::unique_ptr<gui::StatusBar> sbMain;
  std::unique_ptr<gui::TreeList> clbMain;
  std::unique_ptr<gui::Memo> memDetails;
  std::unique_ptr<gui::Label> lblKeyword;
  std::unique_ptr<gui::Edit> edKeywordSearch;
  std::unique_ptr<gui::Panel> pnlRegAC;
  std::unique_ptr<gui::Label> lblRegAC1, lblRegAC2, lblRegACPreview;
  std::unique_ptr<gui::WebBrowser> wbRegACL;  // null without a browser that works
  gui::PopupMenu pmnuCache;

  struct Group {
    std::unique_ptr<gui::Panel> notebook;  // nb1System, nb1Internet, nb1History, nb1Tools
    std::unique_ptr<gui::Label> header;
    std::unique_ptr<gui::HoverTracker> headerHover;
    bool expanded = false;  // page 1
  };
  std::array<Group, 4> groups;

private:
  void CreateControls();
  void CreateGroups();
  void CreateActionButtons();
  void CreatePopupMenu();
  void CreateResultList();
  void ResetAndLoadSettings();
  void PaintLogo(HDC dc, const RECT& area);

  // Sections
  void SelectSection(std::optional<SectionCode> code);
  void SetActionButtons(const std::array<std::optional<Str>, 4>& texts);
  void SetGroupState(SectionGroup group, bool expanded);
  void LayoutLeftPanel();
  void LayoutBottom();
  void ActionClick(int button);
  // The busy frame of Delete (3) and Scan (4) around the operation.
  void RunActionFrame(int button, const std::function<void()>& operation);
  void LayoutResultList(std::optional<SectionCode> code);
  void ItemChecked(RowIndex path);
  void HeaderClick(int column);
  void CheckAll(bool check);
  void SelectedChange(RowIndex path);
  void DoubleClick();
  void OpenSelectedFolder();
  TfrmViewer* Viewer() const;
  std::string SelectedCaption() const;
  void RunOperation(const std::function<void()>& operation);

  // Hot keys
  void RunHotKey(HotKeyFunction function);
  void OpenGroupFirst(SectionGroup group, int threshold);
  void MenuCommand(int id);
  // "Change...", "Activate", "Deactivate": the current section's own, if any.
  void RowCommand(std::function<void(SectionHost&)> SectionOperations::*command);
  void HideMenuItems();
  void OpenAdvancedSettings();
  void ShowAdvancedSettings(AdvancedPage page);
  void ReloadSettings();
  void TellReplacedSettings();
  void OpenPluginEditor();

  // FullScanWindow
  SectionHost& Host() override { return *this; }
  void SetGroupExpanded(SectionGroup group, bool expanded) override { SetGroupState(group, expanded); }
  void ClickAction(int button) override { ActionClick(button); }
  std::unique_ptr<DriveScan> DriveScanOf(SectionCode code) override;
  void ClickScan(const std::function<void()>& scan) override { RunActionFrame(4, scan); }
  void CheckAllRows(bool check) override { CheckAll(check); }
  void RunFullScanClean() override;
  void LogUnattended(const std::string& text);

  void FormShow() override;
  void FormActivate() override;
  void FormResize(int& width, int& height) override;
  bool FormClose() override;
  std::optional<LRESULT> HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  void ApplyHints(bool showHints) override;
  void ApplyHotTrack(bool hotTrack) override;

  MainContext& context_;
  SettingsStore store_;
  EventLog log_;
  AppSettings settings_;
  // The values the run's first damaged load had to replace.
  std::vector<std::string> replacedSettings_;
  bool replacedSettingsTold_ = false;
  double scaleFactor_ = 1.0;
  std::optional<SectionCode> current_;
  SectionResults results_;
  bool idle_ = true, stopFlag_ = false, fullScanRunning_ = false;
  bool fullScanActive_ = false, automaticScan_ = false, automaticScanStarted_ = false;
  unsigned long long itemShownAt_ = 0;  // when panel 1 last changed during an operation
  std::array<std::unique_ptr<gui::RadioButton>, 15> sectionButtons_;
  std::map<SectionCode, SectionOperations> operations_;
  std::array<int, kPopupItemCount> menuIds_{};
  int checkAllId_ = 0, checkOneId_ = 0;  // the two items under "Check if domain exists"
  std::unique_ptr<gui::ToolTip> tips_;
  SessionForms* sessionForms_ = nullptr;
  bool browserTried_ = false;  // wbRegACL is made once, when first needed
  std::vector<gui::Control*> components_;
};

}  // namespace nx
