#pragma once
// TfrmAdvancedSettings: the settings of single sections and of the full scan,
// on six pages that Apply writes at once.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "sections/SectionCode.h"
#include "services/SettingsStore.h"
#include "settings/logic/AdvancedPage.h"
#include "settings/logic/AdvancedSettingsRules.h"
#include "wingui/CheckableButton.h"
#include "wingui/ComboBox.h"
#include "wingui/DialogForm.h"
#include "wingui/Edit.h"
#include "wingui/SpinEdit.h"
#include "wingui/TreeList.h"
#include "wingui/WhatsThis.h"

namespace nx {

struct AdvancedSettingsContext {
  Registry& registry;
  FileSystem& files;
  std::string programFolder;  // ends in "\"
  std::string programPath;    // what the full scan at Windows start runs
  // The main window's caption of a section button, in the running language.
  std::function<std::string(SectionCode)> sectionCaption;
  std::function<void(const std::string& topic)> showHelp;
};

class TfrmAdvancedSettings : public gui::DialogForm, private DisplayOptionsTarget {
public:
  // The page by its place in AdvancedPage; Default opens the General page.
  TfrmAdvancedSettings(AdvancedSettingsContext& context, AdvancedPage page);

  // The page boxes, in the order they stand.
  std::unique_ptr<gui::RadioButton> rbGeneral, rbKeyWord, rbTempfiles, rbCache, rbCookies, rbDuplicates;
  std::unique_ptr<gui::Label> lblTipHint;
  std::unique_ptr<gui::Button> btnApply, btnCancel;
  // The pages, by AdvancedPage: temporary files, general, cookies, duplicates, cache, keyword.
  std::array<std::unique_ptr<gui::Panel>, 6> pages;

  // General
  std::unique_ptr<gui::Label> lblFullscanhead, lblHotkeys;
  std::unique_ptr<gui::TreeList> clbFSItems, clbHotkeys;
  std::unique_ptr<gui::ComboBox> cbHotkeys;
  std::unique_ptr<gui::CheckBox> cbHotTrack, cbAutostart;
  // Temporary files
  std::unique_ptr<gui::Label> lblTempfilesHead, Label1;
  std::unique_ptr<gui::TreeList> clbTempMasks;
  std::unique_ptr<gui::Edit> edTempFileMask;
  std::unique_ptr<gui::Button> btnAddFileMask, btnDeleteFilemask, btnDefaulttempfilemasks;
  std::unique_ptr<gui::CheckBox> cbWinTempDir, cbZeroByteFiles;
  // Cookies
  std::unique_ptr<gui::Label> lblCookieHead;
  std::unique_ptr<gui::TreeList> clbExcludeCookies;
  std::unique_ptr<gui::Button> btnDeleteCookie;
  // Duplicates
  std::unique_ptr<gui::Label> Label2;
  std::unique_ptr<gui::SpinEdit> seMinimumDups;
  std::unique_ptr<gui::CheckBox> cbDupsByContent;
  // Cache
  std::unique_ptr<gui::CheckBox> cbNS4xCache, cbNS6xCache, cbOP6xCache;
  std::vector<std::unique_ptr<gui::CheckBox>> cbBrowserCaches;  // KnownBrowsers() order
  // Keyword
  std::unique_ptr<gui::Label> Label3, Label4;
  std::unique_ptr<gui::TreeList> clbKeyWord;

  gui::WhatsThis whatsThis;

  bool Modified() const { return btnApply->Enabled(); }
  int CurrentPage() const { return currentPage_; }
  void ShowPage(int page);
  void btnApplyClick();
  void AddMask();
  void DeleteMask();
  void DeleteCookie();

private:
  void CreatePageBoxes();
  void CreateGeneralPage();
  void CreateMaskPage();
  void CreateOtherPages();
  void BindHelp();
  void FillControls();
  void Changed() { btnApply->SetEnabled(true); }
  void ShowHelp(const std::string& topic);
  void HotKeyRowSelected();
  void HotKeyChosen();
  void DefaultMasksClick();
  std::vector<std::string> Captions(const gui::TreeList& list) const;

  void FormShow() override;
  bool FormClose() override;
  bool FormKeyDown(int key, bool ctrl, bool shift, bool alt) override;
  void ApplyHints(bool) override {}
  void ApplyHotTrack(bool hotTrack) override;

  AdvancedSettingsContext& context_;
  SettingsStore store_;
  AppSettings settings_;
  int currentPage_ = -1;
  std::string storedHotKeys_;
  std::vector<HotKeyRow> hotKeys_;
  std::vector<std::string> hotKeyChoices_ = HotKeyChoices();
};

}  // namespace nx
