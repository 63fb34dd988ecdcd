// The main window's sections: the four groups, choosing a section, the action
// buttons and the fixed layout.
#include "app/NxMain.h"
#include "app/SessionForms.h"
#include "app/logic/StartupRules.h"
#include "wingui/Application.h"

namespace nx {
namespace {

constexpr COLORREF kCollapsedGroupColor = 16499325;  // FBC27D
constexpr COLORREF kExpandedGroupColor = 16637883;   // FDDFBB
// Blue marks both the current section and a group header under the pointer.
constexpr COLORREF kCurrentSectionColor = RGB(0, 0, 255);
constexpr int kSectionButtonHeight = 22;
// Indexed by static_cast<size_t>(group), so its order must follow the SectionGroup values.
constexpr Str kGroupCaptions[] = {Str::GroupSystem, Str::GroupInternet, Str::GroupHistory, Str::GroupRegistry};
constexpr SectionGroup kGroups[] = {SectionGroup::System, SectionGroup::Internet, SectionGroup::History,
                                    SectionGroup::Registry};

}  // namespace

void TfrmMain::CreateGroups() {
  for (SectionGroup g : kGroups) {
    Group& group = groups[static_cast<size_t>(g)];
    // Each group starts collapsed: 31 high, in the collapsed colour.
    group.notebook =
        std::make_unique<gui::Panel>(pnlALeftMain->Handle(), gui::Bounds{4, 0, 179, 31}, kCollapsedGroupColor);
    group.notebook->hint = Text(Str::GroupHint);
    // Clicking either the panel or its header toggles the group.
    group.notebook->onClick = [this, g] { ToggleGroup(g); };
    group.header = std::make_unique<gui::Label>(group.notebook->Handle(), gui::Bounds{8, 8, 160, 16},
                                                Text(kGroupCaptions[static_cast<size_t>(g)]));
    group.header->SetFont(boldFont_.Get());
    group.header->onClick = [this, g] { ToggleGroup(g); };
    gui::Label* header = group.header.get();
    // The header turns blue while the pointer is over it and black otherwise.
    group.headerHover = std::make_unique<gui::HoverTracker>(
        header->Handle(), [header](bool hot) { header->SetTextColor(hot ? kCurrentSectionColor : RGB(0, 0, 0)); });
    components_.push_back(group.notebook.get());
    components_.push_back(group.header.get());
    // The first button sits just below the header at 31, and each next one is 24 lower (22 high
    // plus a 2 gap): 31, 55, 79.
    int top = 31;
    for (SectionCode code : SectionsOf(g)) {
      auto button = std::make_unique<gui::RadioButton>(
          group.notebook->Handle(), gui::Bounds{14, top, 160, kSectionButtonHeight}, Text(Traits(code).caption));
      button->onClick = [this, code] { ChooseSection(code); };
      if (code == SectionCode::HI) {
        // "History/" and the separate "Plugins" label read as one caption.
        int width = button->TextWidth(button->GetText()) + 24;
        button->SetBounds({14, top, width, kSectionButtonHeight});
        lblplugin = std::make_unique<gui::Label>(group.notebook->Handle(), gui::Bounds{14 + width, top + 3, 100, 16},
                                                 Text(Str::SectionPlugins));
        lblplugin->onClick = [this] {
          // Clicking the label chooses History unless it is already checked.
          if (!SectionButton(SectionCode::HI).Checked()) ChooseSection(SectionCode::HI);
        };
      }
      top += kSectionButtonHeight + 2;
      // Buttons are stored by the section code's value, which is how SectionButton(code) finds
      // them.
      sectionButtons_[static_cast<size_t>(code)] = std::move(button);
    }
  }
}

void TfrmMain::SelectSection(std::optional<SectionCode> code) {
  // current_ is cleared first, so an empty `code` leaves no section current.
  current_.reset();
  for (auto& button : sectionButtons_) {
    button->SetFont(Font());
    button->SetTextColor(std::nullopt);
  }
  lblplugin->SetFont(Font());
  lblplugin->SetTextColor(std::nullopt);
  // With no code, every button is plain and no section is current; the popup items are left as
  // they were.
  if (!code) return;
  gui::RadioButton& button = SectionButton(*code);
  button.SetFont(boldFont_.Get());
  button.SetTextColor(kCurrentSectionColor);
  button.SetChecked(true);
  if (*code == SectionCode::HI) {
    lblplugin->SetFont(boldFont_.Get());
    lblplugin->SetTextColor(kCurrentSectionColor);
  }
  current_ = code;
  HideMenuItems();
  // The popup then shows only the items that this section's traits list.
  for (PopupItem item : Traits(*code).popupItems) pmnuCache.SetVisible(MenuId(item), true);
}

void TfrmMain::ChooseSection(SectionCode code) {
  const SectionTraits& traits = Traits(code);
  // What another section's operation left there says nothing about this one.
  SetStatus(0, "");
  SetStatus(1, "");
  auto setUp = [&] {
    // The order matters. SelectSection sets current_ and the popup, and the action buttons are set
    // next. The section's enter handler runs before rows are built from results_, and the summary
    // follows the rows.
    SelectSection(code);
    SetActionButtons(traits.actions);
    if (auto found = operations_.find(code); found != operations_.end() && found->second.enter)
      found->second.enter(*this);
    SetupResultColumns(code);
    ShowSummary(traits.summaryKind);
    tbtnInformation().SetEnabled(true);
    tbtnAboutNX().SetEnabled(true);
  };
  // Only History is guarded; an exception in any other section passes on to the caller.
  if (code != SectionCode::HI) {
    setUp();
  } else {
    // Plugin files are outside input: one that cannot be read must not
    // leave the section half made without a word.
    try {
      setUp();
    } catch (const std::exception&) {
      ShowRows({});  // not another section's rows under these buttons
      ShowMsg(Text(Str::MessageCaption), Text(Str::UnexpectedError), "", Text(Str::DialogOk), false, true);
    }
  }
  // Choosing the shortcut section clears stopFlag_.
  if (code == SectionCode::SC) stopFlag_ = false;
}

void TfrmMain::SetActionButtons(const std::array<std::optional<Str>, 4>& texts) {
  std::array<int, 4> captionWidths{};
  for (size_t i = 0; i < 4; ++i) {
    gui::GradientButton& button = *btnAction[i];
    // SplitActionText splits each text into caption and hint; an empty slot gets empty text and a
    // hidden button.
    ActionText text = SplitActionText(texts[i] ? Text(*texts[i]) : std::string());
    // Buttons are re-enabled here, undoing ToggleGroup's disabling once a section is chosen.
    button.SetEnabled(true);
    button.SetText(text.caption);
    button.hint = text.hint;
    button.SetVisible(texts[i].has_value());
    // Every caption is measured in the first button's font.
    captionWidths[i] = btnAction[0]->TextWidth(text.caption);
    tips_->Update(button);
  }
  RECT client;
  GetClientRect(Handle(), &client);
  // PlaceActionButtons gives each button a left and a width from the first button's left, the
  // caption widths and the client width; tops and heights are kept.
  auto places = PlaceActionButtons(btnAction[0]->GetBounds().left, captionWidths, client.right);
  bool anyVisible = false;
  for (size_t i = 0; i < 4; ++i) {
    gui::Bounds bounds = btnAction[i]->GetBounds();
    btnAction[i]->SetBounds({places[i].left, bounds.top, places[i].width, bounds.height});
    anyVisible = anyVisible || texts[i].has_value();
  }
  // The details memo is shown only when the section has at least one action button.
  memDetails->SetVisible(anyVisible);
}

void TfrmMain::SetGroupState(SectionGroup g, bool expanded) {
  // An open viewer is closed, and no section is current after a group changes state.
  if (TfrmViewer* viewer = Viewer(); viewer && viewer->Visible()) viewer->Close();
  SelectSection(std::nullopt);
  Group& group = groups[static_cast<size_t>(g)];
  group.expanded = expanded;
  // The height comes from the per-group table when expanded, or from kCollapsedGroupHeight, scaled
  // by scaleFactor_.
  int height =
      ScaledHeight(expanded ? kExpandedGroupHeights[static_cast<size_t>(g)] : kCollapsedGroupHeight, scaleFactor_);
  gui::Bounds bounds = group.notebook->GetBounds();
  group.notebook->SetBounds({bounds.left, bounds.top, bounds.width, height});
  group.notebook->SetColor(expanded ? kExpandedGroupColor : kCollapsedGroupColor);
  // The hint shows only on a collapsed panel, and only when ShowHints is on.
  group.notebook->showHint = !expanded && settings_.ShowHints;
  tips_->Update(*group.notebook);
  for (SectionCode code : SectionsOf(g)) SectionButton(code).SetVisible(expanded);
  if (g == SectionGroup::History) lblplugin->SetVisible(expanded);
  // Heights changed, so the groups are stacked again.
  LayoutLeftPanel();
}

void TfrmMain::ToggleGroup(SectionGroup g) {
  // Groups cannot be toggled while an operation runs.
  if (!idle_) return;
  if (GroupExpanded(g)) {
    SetGroupState(g, false);
    return;
  }
  SetGroupState(g, true);
  // Expanding one group collapses the other three, so only one group is expanded after this path.
  for (SectionGroup other : kGroups)
    if (other != g) SetGroupState(other, false);
  // If the group has a checked section, it is chosen again with the buttons enabled; otherwise all
  // four action buttons end up disabled.
  for (auto& button : btnAction) button->SetEnabled(true);
  for (SectionCode code : SectionsOf(g)) {
    if (SectionButton(code).Checked()) {
      ChooseSection(code);
      return;
    }
  }
  for (auto& button : btnAction) button->SetEnabled(false);
}

void TfrmMain::LayoutLeftPanel() {
  // Groups are stacked from 4 down with 4-pixel gaps: heights 31 and 31 give tops 4, 39 and 74.
  int top = 4;
  for (Group& group : groups) {
    gui::Bounds bounds = group.notebook->GetBounds();
    group.notebook->SetBounds({bounds.left, top, bounds.width, bounds.height});
    top += bounds.height + 4;
  }
  gui::Bounds last = groups.back().notebook->GetBounds();
  gui::Bounds panel = pnlALeftMain->GetBounds();
  // The left panel ends 12 below the last group.
  pnlALeftMain->SetBounds({panel.left, panel.top, panel.width, last.top + last.height + 12});
}

void TfrmMain::LayoutBottom() {
  RECT client;
  GetClientRect(Handle(), &client);
  // The widths are read before any button moves.
  int width3 = btnAction[2]->GetBounds().width, width4 = btnAction[3]->GetBounds().width;
  for (auto& button : btnAction) {
    gui::Bounds bounds = button->GetBounds();
    // All four buttons are set 51 above the client bottom.
    button->SetBounds({bounds.left, client.bottom - 51, bounds.width, bounds.height});
  }
  gui::Bounds b4 = btnAction[3]->GetBounds(), b3 = btnAction[2]->GetBounds();
  // Button 4 sits 9 from the right edge, and button 3 sits 11 to the left of button 4.
  btnAction[3]->SetBounds({client.right - width4 - 9, b4.top, width4, b4.height});
  btnAction[2]->SetBounds({client.right - width3 - width4 - 20, b3.top, width3, b3.height});
}

void TfrmMain::SetOperations(SectionCode code, SectionOperations operations) {
  // A later call for the same code replaces the earlier operations.
  operations_[code] = std::move(operations);
}

void TfrmMain::ActionClick(int button) {
  // Buttons are numbered 1 to 4; actions are indexed from 0, hence button - 1.
  const std::function<void(SectionHost&)>* action = nullptr;
  if (current_) {
    auto found = operations_.find(*current_);
    if (found != operations_.end() && found->second.actions[static_cast<size_t>(button - 1)])
      action = &found->second.actions[static_cast<size_t>(button - 1)];
  }
  auto operation = [this, action] {
    if (action) (*action)(*this);
  };
  // Buttons 1 and 2 either check (1) or uncheck (2) every row, or run the section's action, under
  // a busy cursor without marking the window busy.
  if (button <= 2) {
    gui::SetBusyCursor(true);
    if (current_ && ButtonChecksAllRows(*current_, button))
      CheckAll(button == 1);
    else
      RunOperation(operation);
    SetStatus(0, "");
    SetStatus(1, "");
    if (current_ && SummaryFollowsCheckButtons(*current_)) ShowSummary(Traits(*current_).summaryKind);
    gui::SetBusyCursor(false);
    return;
  }
  // Buttons 3 and 4 run inside RunActionFrame, which marks the window busy.
  RunActionFrame(button, operation);
}

void TfrmMain::RunActionFrame(int button, const std::function<void()>& operation) {
  SetIdle(false);
  // Button 4 first empties the memo and the list, since its operation fills them again.
  if (button == 4) {
    memDetails->SetText("");
    ShowRows({});
  }
  // List painting is suspended while the operation runs, and the window is idle again afterwards.
  clbMain->BeginUpdate();
  RunOperation(operation);
  clbMain->EndUpdate();
  SetIdle(true);
  SetStatus(0, "");
  SetStatus(1, "");
}

}  // namespace nx
