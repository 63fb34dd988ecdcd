// The main window's hot keys and its popup menu.
#include "app/NxMain.h"
#include "app/SessionForms.h"
#include "core/Texts.h"

namespace nx {
namespace {

// Entry i is added as the i-th popup item and its id is kept in menuIds_[i], so both arrays are
// sized by kPopupItemCount.
constexpr Str kMenuCaptions[kPopupItemCount] = {
    Str::MenuActivate,      Str::MenuAddToExclusionList,  Str::MenuAdvancedSettings, Str::MenuChange,
    Str::MenuCollapseAll,   Str::MenuCheckIfDomainExists, Str::MenuDeactivate,       Str::MenuExpandAll,
    Str::MenuExpandChecked, Str::MenuMulticheck,          Str::MenuPluginEditor,     Str::MenuSaveComparison,
    Str::MenuView,          Str::MenuVisitWebsite,        Str::MenuOpenFolder,       Str::MenuOpenRegistry};

}  // namespace

void TfrmMain::CreatePopupMenu() {
  for (size_t i = 0; i < kPopupItemCount; ++i) {
    menuIds_[i] = pmnuCache.Add(Text(kMenuCaptions[i]));
  }
  // Every top-level item starts hidden; SelectSection later shows only the items the chosen
  // section lists in its traits.
  HideMenuItems();
  // The "All" and "Just this one" entries are added under the check-domain item by passing its id.
  // Their ids are kept in checkAllId_ and checkOneId_ rather than in menuIds_, so MenuCommand
  // tests them separately.
  int domain = MenuId(PopupItem::CheckIfDomainExists);
  checkAllId_ = pmnuCache.Add(Text(Str::MenuAll), domain);
  checkOneId_ = pmnuCache.Add(Text(Str::MenuJustThisOne), domain);
  // Both items start disabled until PopupMenuOpening enables them from AdjustPopup for the
  // selected row.
  pmnuCache.SetEnabled(MenuId(PopupItem::OpenFolder), false);
  pmnuCache.SetEnabled(MenuId(PopupItem::OpenRegistry), false);
  // onPopup runs each time the menu opens, so the items follow the selection at that moment.
  pmnuCache.onPopup = [this] { PopupMenuOpening(); };
  pmnuCache.onCommand = [this](int id) { MenuCommand(id); };
}

void TfrmMain::HideMenuItems() {
  for (int id : menuIds_) pmnuCache.SetVisible(id, false);
}

void TfrmMain::PopupMenuOpening() {
  auto selected = clbMain->SelectedRow();
  // A selection index is not used when the list is empty.
  bool rowSelected = selected && !clbMain->Rows().empty();
  const ResultRow* row = rowSelected ? &RowAt(clbMain->Rows(), *selected) : nullptr;
  // When no row is selected, an icon of -1 and an empty caption are passed.
  PopupAdjustment change = AdjustPopup(current_, rowSelected, row ? row->icon : -1, row ? row->caption : "");
  // AdjustPopup returns an optional per item. An empty optional leaves that item as it was, and
  // `visibility` picks SetVisible over SetEnabled.
  auto apply = [this](const std::optional<bool>& value, PopupItem item, bool visibility) {
    if (!value) return;
    if (visibility)
      pmnuCache.SetVisible(MenuId(item), *value);
    else
      pmnuCache.SetEnabled(MenuId(item), *value);
  };
  apply(change.activateVisible, PopupItem::Activate, true);
  apply(change.deactivateVisible, PopupItem::Deactivate, true);
  apply(change.openFolderEnabled, PopupItem::OpenFolder, false);
  apply(change.openRegistryEnabled, PopupItem::OpenRegistry, false);
}

// The ids come from the menu at run time, so they are compared one by one instead of in a switch.
void TfrmMain::MenuCommand(int id) {
  if (id == MenuId(PopupItem::AdvancedSettings)) OpenAdvancedSettings();
  if (id == MenuId(PopupItem::Multicheck)) MultiCheck();
  if (id == MenuId(PopupItem::CollapseAll)) ExpandRows(ExpandCommand::CollapseAll);
  if (id == MenuId(PopupItem::ExpandAll)) ExpandRows(ExpandCommand::ExpandAll);
  if (id == MenuId(PopupItem::ExpandChecked)) ExpandRows(ExpandCommand::ExpandChecked);
  if (id == MenuId(PopupItem::OpenFolder)) OpenSelectedFolder();
  if (id == MenuId(PopupItem::SaveComparison)) SaveComparison();
  if (id == MenuId(PopupItem::View)) View1Click();
  // RowCommand takes a pointer to a member of SectionOperations, so one helper serves every
  // per-section row command.
  if (id == MenuId(PopupItem::Change)) RowCommand(&SectionOperations::change);
  if (id == MenuId(PopupItem::Activate)) RowCommand(&SectionOperations::activate);
  if (id == MenuId(PopupItem::Deactivate)) RowCommand(&SectionOperations::deactivate);
  if (id == MenuId(PopupItem::AddToExclusionList)) RowCommand(&SectionOperations::exclude);
  if (id == MenuId(PopupItem::VisitWebsite)) RowCommand(&SectionOperations::visit);
  if (id == checkOneId_) RowCommand(&SectionOperations::checkOne);
  if (id == checkAllId_) RowCommand(&SectionOperations::checkAll);
  if (id == MenuId(PopupItem::PluginEditor)) OpenPluginEditor();
  // The selected row's second column (index 1) is handed to openRegistryAt; when that callback is
  // unset, nothing happens.
  if (id == MenuId(PopupItem::OpenRegistry) && openRegistryAt) {
    if (auto selected = clbMain->SelectedRow()) openRegistryAt(ColumnText(RowAt(clbMain->Rows(), *selected), 1));
  }
}

void TfrmMain::RowCommand(std::function<void(SectionHost&)> SectionOperations::*command) {
  // Row commands act only when a section is current, the window is idle and that section
  // registered the command. The command then runs through RunOperation with this window as its
  // host.
  if (!current_ || !idle_) return;
  auto found = operations_.find(*current_);
  if (found == operations_.end() || !(found->second.*command)) return;
  RunOperation([&] { (found->second.*command)(*this); });
}

void TfrmMain::OpenPluginEditor() {
  if (openPluginEditor) openPluginEditor();
  // The editor may have changed the plugin files: the table is read again.
  results_.hi = {};
  ShowRows({});
  ChooseSection(SectionCode::HI);
}

void TfrmMain::OpenAdvancedSettings() {
  // The page is chosen from which groups are expanded and from the current section.
  ShowAdvancedSettings(
      AdvancedSettingsPage(GroupExpanded(SectionGroup::System), GroupExpanded(SectionGroup::Internet), current_));
}

void TfrmMain::ShowAdvancedSettings(AdvancedPage page) {
  if (!openAdvancedSettings) return;
  openAdvancedSettings(page);
  // Settings are read again after the dialog, so its changes act at once.
  ReloadSettings();
}

// Returns true when the key is consumed and false to let it pass on.
bool TfrmMain::FormKeyDown(int key, bool ctrl, bool shift, bool alt) {
  if (key == VK_F1) {
    // F1 is consumed even while busy, but it acts only when idle.
    if (idle_) RunHotKey(HotKeyFunction::Help);
    return true;
  }
  // Enter in the keyword search field starts the fourth action button, the same as clicking it.
  if (key == VK_RETURN && GetFocus() == edKeywordSearch->Handle()) {
    if (idle_) ActionClick(4);
    return true;
  }
  // The remaining hot keys need Ctrl alone, so Ctrl+Shift and Ctrl+Alt combinations pass on.
  if (!ctrl || shift || alt) return false;
  // Read at each press, so a change in the advanced settings counts at once.
  std::optional<std::string> hotKeys;
  // A missing key or value leaves hotKeys empty (nullopt). A value that exists but cannot be read
  // becomes "", so MatchHotKey sees these as two different cases.
  if (auto settings = context_.registry.OpenKey(RootKey::CurrentUser, kSettingsKey, false);
      settings && settings->ValueExists("HotKeys"))
    hotKeys = settings->ReadString("HotKeys").value_or("");
  auto function = MatchHotKey(hotKeys, key, {ctrl, shift, alt});
  if (!function) return false;
  // While an operation runs only Stop may act.
  if (idle_ || *function == HotKeyFunction::Stop) RunHotKey(*function);
  return true;
}

void TfrmMain::OpenGroupFirst(SectionGroup group, int threshold) {
  // The group is toggled only when its panel is shorter than the threshold, that is, collapsed.
  // ToggleGroup then expands it and collapses the others. An expanded group is left open.
  if (groups[static_cast<size_t>(group)].notebook->GetBounds().height < threshold) ToggleGroup(group);
}

void TfrmMain::RunHotKey(HotKeyFunction function) {
  using F = HotKeyFunction;
  struct SectionKey {
    F function;
    SectionGroup group;
    int threshold;
    SectionCode code;
  };
  // Each hot key that opens a section names the group to open first, the height below which that
  // group counts as closed, and the section to choose.
  static constexpr SectionKey kSectionKeys[] = {
      {F::Shortcuts, SectionGroup::System, 50, SectionCode::SC},
      {F::InstalledPrograms, SectionGroup::System, 50, SectionCode::IP},
      {F::TemporaryFiles, SectionGroup::System, 50, SectionCode::TF},
      {F::RecycleBin, SectionGroup::System, 50, SectionCode::RB},
      {F::DuplicateFiles, SectionGroup::System, 50, SectionCode::DF},
      {F::DiskSnapshot, SectionGroup::System, 50, SectionCode::DS},
      {F::Cache, SectionGroup::Internet, 50, SectionCode::CA},
      {F::Cookies, SectionGroup::Internet, 50, SectionCode::CO},
      {F::Favorites, SectionGroup::Internet, 50, SectionCode::FA},
      {F::History, SectionGroup::History, 40, SectionCode::HI},
      {F::UnusedEntries, SectionGroup::Registry, 50, SectionCode::UE},
      {F::Autostart, SectionGroup::Registry, 50, SectionCode::AS},
  };
  for (const SectionKey& entry : kSectionKeys) {
    if (entry.function != function) continue;
    OpenGroupFirst(entry.group, entry.threshold);
    // The radio button is checked before ChooseSection, which marks it as current.
    SectionButton(entry.code).SetChecked(true);
    ChooseSection(entry.code);
    return;
  }
  // Toolbar buttons are clicked only when enabled and wired, so a hot key does no more than the
  // mouse could.
  auto click = [](gui::GradientButton& button) {
    if (button.Enabled() && button.onClick) button.onClick();
  };
  switch (function) {
    case F::ToggleSystem:
      ToggleGroup(SectionGroup::System);
      break;
    case F::ToggleInternet:
      ToggleGroup(SectionGroup::Internet);
      break;
    case F::ToggleHistory:
      ToggleGroup(SectionGroup::History);
      break;
    case F::ToggleRegistry:
      ToggleGroup(SectionGroup::Registry);
      break;
    case F::FullScan:
      click(tbtnFullScan());
      break;
    case F::Scan:
      // Scan is the fourth action button, and it runs only while that button is visible for the
      // current section.
      if (btnAction[3]->Visible()) ActionClick(4);
      break;
    case F::Stop:
      if (tbtnStop().Enabled()) StopClick();
      break;
    case F::Settings:
      click(tbtnSettings());
      break;
    case F::AdvancedSettings:
      ShowAdvancedSettings(AdvancedPage::Default);
      break;
    case F::Help:
      click(tbtnInformation());
      break;
    case F::About:
      click(tbtnAboutNX());
      break;
    case F::Exit:
      click(tbtnMainExit());
      break;
    default:
      break;
  }
}

}  // namespace nx
