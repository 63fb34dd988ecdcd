/*
 * Shows the advanced settings dialog. Six radio buttons on the left each show one of six panels
 * that lie on top of each other. FormShow fills the controls from the settings store, the registry
 * and the language texts, then disables Apply. Each edit calls Changed. The rules themselves live
 * in AdvancedSettingsRules. btnApplyClick gathers every control's state into AdvancedValues and
 * hands it to SaveAdvancedSettings. hotKeys_ and storedHotKeys_ carry the hot-key rows and their
 * stored text between FillControls, the hot-key handlers and Apply.
 */
#include "settings/uAdvancedsettings.h"

#include "cleaners/internet/BrowserCacheRows.h"
#include "cleaners/internet/CacheSection.h"
#include "core/Texts.h"
#include "dialogs/uMsgFrm.h"

namespace nx {
namespace {

constexpr int kClientWidth = 760, kClientHeight = 400;
constexpr int kMargin = 10, kBoxWidth = 140, kButtonWidth = 90, kButtonHeight = 25;
// Pages start right of the radio column: kPageLeft = 10 + 140 + 10 = 160 and kPageWidth = 760 -
// 160 - 10 = 590.
constexpr int kPageLeft = kMargin + kBoxWidth + 10, kPageWidth = kClientWidth - kPageLeft - kMargin;
constexpr int kPageHeight = 320;
constexpr COLORREF kLockedText = RGB(128, 128, 128);

// These indexes select from pages and from the radio array in ShowPage. Except for kGeneral, they
// equal the AdvancedPage values, which the constructor relies on.
enum Page { kTempFiles = 0, kGeneral = 1, kCookies = 2, kDuplicates = 3, kCache = 4, kKeyword = 5 };

// Plain rows with captions only; tick boxes show only when checkBoxes is set.
TreeRows ListRows(const std::vector<std::string>& captions, bool checkBoxes = false) {
  TreeRows rows;
  for (const std::string& caption : captions) rows.push_back({.caption = caption, .checkBoxShown = checkBoxes});
  return rows;
}

}  // namespace

// The panels must exist before the Create*Page steps, which place controls on pages[...]. The
// starting page is only recorded here; FormShow shows it. AdvancedPage::Default opens General, and
// any other value is cast straight to a page index.
TfrmAdvancedSettings::TfrmAdvancedSettings(AdvancedSettingsContext& context, AdvancedPage page)
    : DialogForm(Text(Str::FormAdvancedSettings), gui::DialogFrame::Tool),
      whatsThis(Text(Str::WhatsThis), [this](const std::string& topic) { ShowHelp(topic); }),
      context_(context),
      store_(context.registry, context.files, context.programFolder) {
  CreatePageBoxes();
  for (auto& made : pages)
    made = std::make_unique<gui::Panel>(Handle(), gui::Bounds{kPageLeft, kMargin, kPageWidth, kPageHeight},
                                        GetSysColor(COLOR_BTNFACE));
  CreateGeneralPage();
  CreateMaskPage();
  CreateOtherPages();
  BindHelp();
  SetClientSize(kClientWidth, kClientHeight);
  CenterOnScreen();
  currentPage_ = page == AdvancedPage::Default ? kGeneral : static_cast<int>(page);
}

void TfrmAdvancedSettings::CreatePageBoxes() {
  HWND self = Handle();
  int top = kMargin;
  // Buttons are stacked 30 px apart in call order. That screen order differs from the page index
  // order.
  auto box = [&](Str caption, int page) {
    auto made = std::make_unique<gui::RadioButton>(self, gui::Bounds{kMargin, top, kBoxWidth, 24}, Text(caption));
    made->onClick = [this, page] { ShowPage(page); };
    top += 30;
    return made;
  };
  rbGeneral = box(Str::AdvGeneral, kGeneral);
  rbKeyWord = box(Str::AdvKeyWord, kKeyword);
  rbTempfiles = box(Str::AdvTempFiles, kTempFiles);
  rbCache = box(Str::AdvCache, kCache);
  rbCookies = box(Str::AdvCookies, kCookies);
  rbDuplicates = box(Str::AdvDuplicates, kDuplicates);

  const int bottom = kClientHeight - kMargin - kButtonHeight;
  lblTipHint = std::make_unique<gui::Label>(self, gui::Bounds{kMargin, bottom + 4, 380, 18}, Text(Str::AdvTip));
  btnApply = std::make_unique<gui::Button>(
      self, gui::Bounds{kClientWidth - kMargin - 2 * kButtonWidth - 6, bottom, kButtonWidth, kButtonHeight},
      Text(Str::SettingsApply));
  btnCancel = std::make_unique<gui::Button>(
      self, gui::Bounds{kClientWidth - kMargin - kButtonWidth, bottom, kButtonWidth, kButtonHeight},
      Text(Str::SettingsClose));
  btnApply->onClick = [this] { btnApplyClick(); };
  // Closing goes through FormClose, which may ask before discarding.
  btnCancel->onClick = [this] { Close(); };
}

void TfrmAdvancedSettings::CreateGeneralPage() {
  HWND page = pages[kGeneral]->Handle();
  const int half = kPageWidth / 2 - 5;
  lblFullscanhead = std::make_unique<gui::Label>(page, gui::Bounds{0, 0, half, 18}, Text(Str::AdvFullScanHead));
  clbFSItems = std::make_unique<gui::TreeList>(page, gui::Bounds{0, 20, half, 240});
  clbFSItems->SetColumns({{Text(Str::AdvFullScanHead), half - 24}});
  clbFSItems->SetLockedTextColor(kLockedText);
  // After any tick, the parent rule runs over the whole tree. Unticking a parent unticks and locks
  // its sub-items; ticking it unlocks them again.
  clbFSItems->onItemChecked = [this](gui::TreeListPath) {
    TreeRows rows = clbFSItems->Rows();
    ApplyFullScanParentRule(rows);
    clbFSItems->SetRows(std::move(rows));
    Changed();
  };
  lblHotkeys = std::make_unique<gui::Label>(page, gui::Bounds{half + 10, 0, half, 18}, Text(Str::AdvHotkeys));
  clbHotkeys = std::make_unique<gui::TreeList>(page, gui::Bounds{half + 10, 20, half, 210});
  clbHotkeys->SetColumns({{Text(Str::AdvFunction), half - 120}, {Text(Str::AdvHotkey), 90}});
  clbHotkeys->onSelectedChange = [this](gui::TreeListPath) { HotKeyRowSelected(); };
  cbHotkeys = std::make_unique<gui::ComboBox>(page, gui::Bounds{half + 10, 236, 110, 300});
  cbHotkeys->SetItems(hotKeyChoices_);
  cbHotkeys->onChange = [this] { HotKeyChosen(); };
  cbHotTrack = std::make_unique<gui::CheckBox>(page, gui::Bounds{0, 268, kPageWidth, 20}, Text(Str::AdvHotTrack));
  cbAutostart = std::make_unique<gui::CheckBox>(page, gui::Bounds{0, 292, kPageWidth, 20}, Text(Str::AdvAutostart));
  for (gui::CheckBox* box : {cbHotTrack.get(), cbAutostart.get()}) box->onClick = [this] { Changed(); };
}

void TfrmAdvancedSettings::CreateMaskPage() {
  HWND page = pages[kTempFiles]->Handle();
  lblTempfilesHead = std::make_unique<gui::Label>(page, gui::Bounds{0, 0, kPageWidth, 18}, Text(Str::AdvTempHead));
  clbTempMasks = std::make_unique<gui::TreeList>(page, gui::Bounds{0, 24, 220, 220});
  clbTempMasks->SetColumns({{Text(Str::AdvMasks), 190}});
  const int left = 232, width = kPageWidth - left;
  Label1 = std::make_unique<gui::Label>(page, gui::Bounds{left, 24, width, 18}, Text(Str::AdvFileMask));
  edTempFileMask = std::make_unique<gui::Edit>(page, gui::Bounds{left, 44, width, 23});
  btnAddFileMask =
      std::make_unique<gui::Button>(page, gui::Bounds{left, 74, kButtonWidth, kButtonHeight}, Text(Str::AdvAdd));
  btnDeleteFilemask = std::make_unique<gui::Button>(page, gui::Bounds{left, 104, kButtonWidth, kButtonHeight},
                                                    Text(Str::SettingsDelete));
  btnDefaulttempfilemasks =
      std::make_unique<gui::Button>(page, gui::Bounds{left, 134, kButtonWidth, kButtonHeight}, Text(Str::AdvDefault));
  cbWinTempDir = std::make_unique<gui::CheckBox>(page, gui::Bounds{0, 254, kPageWidth, 20}, Text(Str::AdvWinTemp));
  cbZeroByteFiles = std::make_unique<gui::CheckBox>(page, gui::Bounds{0, 278, kPageWidth, 20}, Text(Str::AdvZeroByte));
  btnAddFileMask->onClick = [this] { AddMask(); };
  btnDeleteFilemask->onClick = [this] { DeleteMask(); };
  btnDefaulttempfilemasks->onClick = [this] { DefaultMasksClick(); };
  for (gui::CheckBox* box : {cbWinTempDir.get(), cbZeroByteFiles.get()}) box->onClick = [this] { Changed(); };
}

void TfrmAdvancedSettings::CreateOtherPages() {
  HWND cookies = pages[kCookies]->Handle();
  lblCookieHead = std::make_unique<gui::Label>(cookies, gui::Bounds{0, 0, kPageWidth, 18}, Text(Str::AdvCookieHead));
  clbExcludeCookies = std::make_unique<gui::TreeList>(cookies, gui::Bounds{0, 24, 300, 280});
  clbExcludeCookies->SetColumns({{Text(Str::AdvCookieList), 270}});
  btnDeleteCookie = std::make_unique<gui::Button>(cookies, gui::Bounds{310, 24, kButtonWidth, kButtonHeight},
                                                  Text(Str::SettingsDelete));
  btnDeleteCookie->onClick = [this] { DeleteCookie(); };

  HWND duplicates = pages[kDuplicates]->Handle();
  Label2 = std::make_unique<gui::Label>(duplicates, gui::Bounds{0, 0, kPageWidth, 18}, Text(Str::AdvMinDups));
  seMinimumDups = std::make_unique<gui::SpinEdit>(duplicates, gui::Bounds{0, 22, 70, 23}, 2, 99);
  seMinimumDups->onChange = [this] { Changed(); };
  cbDupsByContent =
      std::make_unique<gui::CheckBox>(duplicates, gui::Bounds{0, 58, kPageWidth, 20}, Text(Str::AdvDupsByContent));
  cbDupsByContent->onClick = [this] { Changed(); };

  HWND cache = pages[kCache]->Handle();
  int top = 0;
  // The three fixed cache boxes come first, 26 px apart, and the per-browser boxes continue below
  // them.
  for (auto [box, caption] : {std::pair{&cbNS4xCache, Str::AdvNS4Cache}, std::pair{&cbNS6xCache, Str::AdvNS6Cache},
                              std::pair{&cbOP6xCache, Str::AdvOP6Cache}}) {
    *box = std::make_unique<gui::CheckBox>(cache, gui::Bounds{0, top, kPageWidth, 20}, Text(caption));
    (*box)->onClick = [this] { Changed(); };
    top += 26;
  }
  // One box per KnownBrowsers() entry in that order. FillControls and btnApplyClick pair box i
  // with browser i.
  for (const Browser& browser : KnownBrowsers()) {
    cbBrowserCaches.push_back(std::make_unique<gui::CheckBox>(
        cache, gui::Bounds{0, top, kPageWidth, 20}, FormatText(Text(Str::AdvBrowserCache), {Text(browser.name)})));
    cbBrowserCaches.back()->onClick = [this] { Changed(); };
    top += 26;
  }

  HWND keyword = pages[kKeyword]->Handle();
  Label3 = std::make_unique<gui::Label>(keyword, gui::Bounds{0, 0, kPageWidth, 18}, Text(Str::AdvKeywordHead));
  Label4 = std::make_unique<gui::Label>(keyword, gui::Bounds{0, 24, kPageWidth, 18}, Text(Str::AdvKeywordScope));
  clbKeyWord = std::make_unique<gui::TreeList>(keyword, gui::Bounds{0, 46, 320, 150});
  clbKeyWord->SetColumns({{Text(Str::AdvKeywordScope), 296}});
  clbKeyWord->onItemChecked = [this](gui::TreeListPath) { Changed(); };
}

void TfrmAdvancedSettings::BindHelp() {
  // Every control in the list gets the same help topic.
  auto bind = [this](std::initializer_list<const gui::Control*> controls, const std::string& topic) {
    for (const gui::Control* control : controls) whatsThis.Bind(*control, topic);
  };
  bind(
      {rbGeneral.get(), lblFullscanhead.get(), lblHotkeys.get(), clbFSItems.get(), clbHotkeys.get(), cbAutostart.get()},
      "general");
  // Hot-tracking lies on the General page but has always told about the masks.
  bind({rbTempfiles.get(), Label1.get(), lblTempfilesHead.get(), edTempFileMask.get(), clbTempMasks.get(),
        btnAddFileMask.get(), btnDeleteFilemask.get(), btnDefaulttempfilemasks.get(), cbWinTempDir.get(),
        cbZeroByteFiles.get(), cbHotTrack.get()},
       "tempfiles");
  bind({rbDuplicates.get(), Label2.get(), seMinimumDups.get(), cbDupsByContent.get()}, "duplicates");
  bind({rbCookies.get(), lblCookieHead.get(), clbExcludeCookies.get(), btnDeleteCookie.get()}, "cookies");
  bind({rbCache.get(), cbNS4xCache.get(), cbNS6xCache.get(), cbOP6xCache.get()}, "cache");
  for (const auto& box : cbBrowserCaches) whatsThis.Bind(*box, "cache");
  bind({rbKeyWord.get(), Label3.get(), Label4.get(), clbKeyWord.get()}, "keyword");
}

void TfrmAdvancedSettings::ShowHelp(const std::string& topic) {
  // The tip is hidden once help has been asked for.
  lblTipHint->SetVisible(false);
  context_.showHelp(topic);
}

void TfrmAdvancedSettings::FormShow() {
  FillControls();
  // Disabled after filling, so the dialog opens with nothing to apply.
  btnApply->SetEnabled(false);
  ShowPage(currentPage_);
}

void TfrmAdvancedSettings::FillControls() {
  // When loading fails, the defaults are used instead.
  if (!store_.LoadSettings(settings_, *this)) store_.ApplyDefaultSettings(settings_, *this);
  store_.LoadTempMasks(settings_);
  Registry& registry = context_.registry;

  clbTempMasks->SetRows(ListRows(MaskEntries(settings_.TempMasks)));
  cbWinTempDir->SetChecked(settings_.WinTmp);
  cbZeroByteFiles->SetChecked(settings_.ZeroLength);

  clbFSItems->SetRows(FullScanRows(FullScanCaptions(context_.sectionCaption), settings_.FullScan));
  cbHotTrack->SetChecked(settings_.HotTrack);
  // Cleared first, so a missing key or value leaves every hot-key row without a key.
  storedHotKeys_.clear();
  if (auto key = registry.OpenKey(RootKey::CurrentUser, kSettingsKey, false))
    storedHotKeys_ = key->ReadString("HotKeys").value_or("");
  // Kept as a member, so the rows' positions and keys are still known when Apply writes them.
  hotKeys_ = HotKeyRows(Text(Str::AdvHotkeyRows), storedHotKeys_);
  TreeRows hotKeyRows;
  for (const HotKeyRow& row : hotKeys_) hotKeyRows.push_back({.caption = row.caption, .columns = {row.key}});
  clbHotkeys->SetRows(std::move(hotKeyRows));
  cbAutostart->SetChecked(AutoScanRegistered(registry));

  seMinimumDups->SetValue(settings_.MinDups);
  cbDupsByContent->SetChecked(settings_.DupsByContent == 1);
  clbExcludeCookies->SetRows(ListRows(CookieEntries(settings_.ExcludeCookies)));
  cbNS4xCache->SetChecked(BrowserSwitchOn(registry, "NS4xCache"));
  cbNS6xCache->SetChecked(BrowserSwitchOn(registry, "NS6xCache"));
  cbOP6xCache->SetChecked(BrowserSwitchOn(registry, "OP6xCache"));
  for (size_t i = 0; i < cbBrowserCaches.size(); ++i)
    cbBrowserCaches[i]->SetChecked(BrowserCacheSwitchOn(registry, KnownBrowsers()[i]));
  TreeRows scope = ListRows({Text(Str::AdvKWFileName), Text(Str::AdvKWFolderName), Text(Str::AdvKWTextInFile),
                             Text(Str::AdvKWRegistryKey), Text(Str::AdvKWRegistryValue), Text(Str::AdvKWRegistryData)},
                            true);
  // Like FullScan, one character per scope row; a short KWScan leaves the remaining rows unticked.
  for (size_t i = 0; i < scope.size(); ++i)
    scope[i].checked = i < settings_.KWScan.size() && settings_.KWScan[i] == '1';
  clbKeyWord->SetRows(std::move(scope));
}

void TfrmAdvancedSettings::ShowPage(int page) {
  currentPage_ = page;
  // Listed in Page index order, not creation order, so boxes[i] belongs to pages[i]. The loop runs
  // over pages.size(), which must stay at six to match.
  const std::array<gui::RadioButton*, 6> boxes{rbTempfiles.get(),  rbGeneral.get(), rbCookies.get(),
                                               rbDuplicates.get(), rbCache.get(),   rbKeyWord.get()};
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
    boxes[i]->SetChecked(i == page);
    pages[i]->SetVisible(i == page);
  }
}

void TfrmAdvancedSettings::HotKeyRowSelected() {
  std::optional<gui::TreeListPath> selected = clbHotkeys->SelectedRow();
  int index = -1;
  // The index stays -1, clearing the combo, when no row is selected or the row's key is not among
  // the choices.
  if (selected && selected->row < hotKeys_.size())
    for (size_t i = 0; i < hotKeyChoices_.size(); ++i)
      if (hotKeyChoices_[i] == hotKeys_[selected->row].key) index = static_cast<int>(i);
  cbHotkeys->SetItemIndex(index);
}

void TfrmAdvancedSettings::HotKeyChosen() {
  std::optional<gui::TreeListPath> selected = clbHotkeys->SelectedRow();
  const int index = cbHotkeys->ItemIndex();
  // Acts only while the combo has focus, so changes made while it lacks focus, such as the
  // SetItemIndex in HotKeyRowSelected, leave the rows alone.
  if (!selected || selected->row >= hotKeys_.size() || index < 0 || GetFocus() != cbHotkeys->Handle()) return;
  hotKeys_[selected->row].key = hotKeyChoices_[index];
  TreeRows rows = clbHotkeys->Rows();
  // The shown rows are rebuilt with the new key column and set back.
  rows[selected->row].columns = {hotKeys_[selected->row].key};
  clbHotkeys->SetRows(std::move(rows));
  Changed();
}

void TfrmAdvancedSettings::AddMask() {
  const std::string mask = edTempFileMask->GetText();
  if (mask.empty()) return;
  // The message depends on the kind of refusal; the typed mask stays in the edit box.
  if (const MaskRefusal refusal = RefusalOf(mask); refusal != MaskRefusal::None) {
    ShowMsg(Text(Str::MessageCaption),
            Text(refusal == MaskRefusal::Character ? Str::AdvMaskCharacters : Str::AdvMaskEveryFile), "",
            Text(Str::DialogOk), false, true);
    return;
  }
  TreeRows rows = clbTempMasks->Rows();
  rows.push_back({.caption = mask});
  clbTempMasks->SetRows(std::move(rows));
  edTempFileMask->SetText("");
  Changed();
}

void TfrmAdvancedSettings::DeleteMask() {
  std::optional<gui::TreeListPath> selected = clbTempMasks->SelectedRow();
  if (!selected) return;
  // Only answer 1 (Yes) deletes. DefaultMasksClick, by contrast, goes ahead on anything but 2.
  if (ShowMsg(Text(Str::DeleteCaption), FormatText(Text(Str::AdvRemoveQuestion), {Text(Str::AdvFileMaskNoun)}),
              Text(Str::DialogYes), Text(Str::DialogNo), true, true) != 1)
    return;
  TreeRows rows = clbTempMasks->Rows();
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(selected->row));
  clbTempMasks->SetRows(std::move(rows));
  Changed();
}

void TfrmAdvancedSettings::DefaultMasksClick() {
  if (ShowMsg(Text(Str::ConfirmDeleteCaption), Text(Str::LoadDefaultsQuestion), Text(Str::DialogYes),
              Text(Str::DialogNo), true, true) == 2)
    return;
  // The defaults are the setup masks, with the Windows temp folder ticked and zero-byte files
  // unticked.
  clbTempMasks->SetRows(ListRows(DefaultMasks()));
  cbWinTempDir->SetChecked(true);
  cbZeroByteFiles->SetChecked(false);
  Changed();
}

// Unlike DeleteMask, which returns silently, this reports an empty selection and asks no
// confirmation before deleting.
void TfrmAdvancedSettings::DeleteCookie() {
  std::optional<gui::TreeListPath> selected = clbExcludeCookies->SelectedRow();
  if (!selected) {
    ShowMsg(Text(Str::MessageCaption), Text(Str::NothingSelected), "", Text(Str::DialogOk), false, true);
    return;
  }
  TreeRows rows = clbExcludeCookies->Rows();
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(selected->row));
  clbExcludeCookies->SetRows(std::move(rows));
  Changed();
}

std::vector<std::string> TfrmAdvancedSettings::Captions(const gui::TreeList& list) const {
  std::vector<std::string> captions;
  for (const TreeRow& row : list.Rows()) captions.push_back(row.caption);
  return captions;
}

void TfrmAdvancedSettings::btnApplyClick() {
  AdvancedValues values;
  // Captions are taken as shown; SaveAdvancedSettings upper-cases them when it stores them.
  values.masks = Captions(*clbTempMasks);
  values.winTmp = cbWinTempDir->Checked();
  values.zeroLength = cbZeroByteFiles->Checked();
  values.fullScan = FullScanText(clbFSItems->Rows());
  values.hotTrack = cbHotTrack->Checked();
  values.hotKeys = HotKeysText(hotKeys_, storedHotKeys_);
  values.autoScan = cbAutostart->Checked();
  values.minDups = seMinimumDups->Value();
  values.dupsByContent = cbDupsByContent->Checked();
  values.cookies = Captions(*clbExcludeCookies);
  values.ns6xCache = cbNS6xCache->Checked();
  values.ns4xCache = cbNS4xCache->Checked();
  values.op6xCache = cbOP6xCache->Checked();
  for (const auto& box : cbBrowserCaches) values.browserCaches.push_back(box->Checked());
  for (const TreeRow& row : clbKeyWord->Rows()) values.kwScan += row.checked ? '1' : '0';
  SaveAdvancedSettings(context_.registry, values, context_.programPath, settings_);
  // Reloads the masks just written into settings_. storedHotKeys_ then becomes the written text,
  // so a later Apply builds on it.
  store_.LoadTempMasks(settings_);
  storedHotKeys_ = values.hotKeys;
  btnApply->SetEnabled(false);
}

bool TfrmAdvancedSettings::FormClose() {
  // Closing goes ahead when nothing was changed, or on any answer other than 2 (No).
  return !Modified() || ShowMsg(Text(Str::ConfirmDeleteCaption), Text(Str::DiscardQuestion), Text(Str::DialogYes),
                                Text(Str::DialogNo), true, true) != 2;
}

// Returns true only for keys it handled. Enter in the mask edit adds the mask. F1 opens help for
// the current whatsThis topic.
bool TfrmAdvancedSettings::FormKeyDown(int key, bool, bool, bool) {
  const HWND focus = GetFocus();
  if (key == VK_RETURN && focus == edTempFileMask->Handle()) {
    AddMask();
    return true;
  }
  // The mask edit and the spin edit are left out so Delete still edits their text. Delete acts
  // only on the mask and cookie pages.
  if (key == VK_DELETE && focus != edTempFileMask->Handle() && focus != seMinimumDups->Handle()) {
    if (currentPage_ == kTempFiles) DeleteMask();
    if (currentPage_ == kCookies) DeleteCookie();
    return currentPage_ == kTempFiles || currentPage_ == kCookies;
  }
  if (key == VK_F1) {
    ShowHelp(whatsThis.Topic());
    return true;
  }
  return false;
}

// Applies the same hot-tracking setting to all five tree lists.
void TfrmAdvancedSettings::ApplyHotTrack(bool hotTrack) {
  for (gui::TreeList* list :
       {clbFSItems.get(), clbHotkeys.get(), clbTempMasks.get(), clbExcludeCookies.get(), clbKeyWord.get()})
    list->SetHotTrack(hotTrack);
}

}  // namespace nx
