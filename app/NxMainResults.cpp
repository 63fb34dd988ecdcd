// The main window's result list: rebuilding it per section, the check rules,
// sorting, summaries, multi-check, expand and collapse.
#include "app/NxMain.h"

#include "app/SessionForms.h"
#include "app/SmallIcons.h"
#include "app/logic/CheckRules.h"
#include "app/logic/MultiCheck.h"
#include "app/logic/RowSorting.h"
#include "app/logic/Summary.h"
#include "core/Texts.h"
#include "win32/ShellOpen.h"
#include "app/logic/ComparisonReport.h"
#include "wingui/Application.h"

namespace nx {
namespace {

// The same background colour as an expanded group panel.
constexpr COLORREF kResultListColor = 16637883;  // FDDFBB

// Joins lines with CRLF and no trailing separator: {"a","b"} gives "a\r\nb", and an empty vector
// gives "".
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

// Splits on CRLF, keeping empty pieces. For "a\r\n" (size 3), the first pass takes "a" and moves
// start to 3; since 3 <= 3, a second pass takes "" and start becomes 5. Empty text gives {""}.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace

void TfrmMain::CreateResultList() {
  HWND self = Handle();
  smallIcons_ = MakeSmallIcons16();
  // These are starting bounds; LayoutResultList resizes the list for each section.
  clbMain = std::make_unique<gui::TreeList>(self, gui::Bounds{199, 56, 420, 200});
  clbMain->SetImages(smallIcons_);
  clbMain->SetColor(kResultListColor);
  clbMain->SetVisible(false);
  clbMain->onItemChecked = [this](RowIndex path) { ItemChecked(path); };
  clbMain->onHeaderClick = [this](int column) { HeaderClick(column); };
  clbMain->onSelectedChange = [this](RowIndex path) { SelectedChange(path); };
  clbMain->onDoubleClick = [this] { DoubleClick(); };
  // Right-clicking the list opens the same popup menu as the rest of the window.
  clbMain->onContextMenu = [this](POINT screen) { pmnuCache.Popup(Handle(), screen); };
  memDetails = std::make_unique<gui::Memo>(self, gui::Bounds{199, 300, 420, 64}, true, true);
  memDetails->SetVisible(false);
  lblKeyword = std::make_unique<gui::Label>(self, gui::Bounds{199, 0, 90, 16}, Text(Str::KeywordLabel));
  edKeywordSearch = std::make_unique<gui::Edit>(self, gui::Bounds{292, 0, 200, 21});
  // The auto-complete panel is created at the left and moved by LayoutResultList to the right edge
  // of the client area.
  pnlRegAC = std::make_unique<gui::Panel>(self, gui::Bounds{0, 56, 200, 200}, GetSysColor(COLOR_BTNFACE));
  HWND panel = pnlRegAC->Handle();
  lblRegAC1 = std::make_unique<gui::Label>(panel, gui::Bounds{8, 8, 190, 16}, Text(Str::AutoCompleteHint1));
  lblRegAC2 = std::make_unique<gui::Label>(panel, gui::Bounds{8, 24, 190, 16}, Text(Str::AutoCompleteHint2));
  lblRegACPreview = std::make_unique<gui::Label>(panel, gui::Bounds{8, 52, 190, 32}, Text(Str::PreviewUnavailable));
  lblRegACPreview->SetVisible(false);
  // The keyword controls and the auto-complete panel stay hidden until SetupResultColumns shows
  // them for their section.
  for (gui::Control* control :
       std::initializer_list<gui::Control*>{lblKeyword.get(), edKeywordSearch.get(), pnlRegAC.get()})
    control->SetVisible(false);
  components_.push_back(clbMain.get());
}

void TfrmMain::SetupResultColumns(SectionCode code) {
  // Section-specific controls are hidden first, so switching sections never leaves another
  // section's controls on screen.
  pnlRegAC->SetVisible(false);
  lblKeyword->SetVisible(false);
  edKeywordSearch->SetVisible(false);
  // Layout comes first and takes the code, so AC and KW get their extra space before rows are set.
  LayoutResultList(code);
  // The list is disabled and its painting suspended while columns and rows are replaced; both are
  // undone below.
  clbMain->SetEnabled(false);
  clbMain->BeginUpdate();
  std::vector<gui::TreeListColumn> columns;
  for (const ColumnTraits& column : Traits(code).columns) columns.push_back({Text(column.caption), column.width});
  clbMain->SetColumns(columns);
  // Rows are rebuilt from the stored results_, not from what the list showed before.
  clbMain->SetRows(BuildRows(code, results_));
  if (code == SectionCode::AC) pnlRegAC->SetVisible(true);
  if (code == SectionCode::KW) {
    lblKeyword->SetVisible(true);
    edKeywordSearch->SetVisible(true);
  }
  clbMain->SetEnabled(true);
  clbMain->EndUpdate();
  // The first time the list is shown, it takes the place of the start-screen picture, link and
  // panel.
  if (!clbMain->Visible()) {
    Image1->SetVisible(false);
    lblMainURL->SetVisible(false);
    pnlAMain->SetVisible(false);
    clbMain->SetVisible(true);
  }
}

ResultRows TfrmMain::Rows() const {
  return clbMain->Rows();
}

void TfrmMain::ShowSection(SectionCode code) {
  SetupResultColumns(code);
  ShowSummary(Traits(code).summaryKind);
}

void TfrmMain::LayoutResultList(std::optional<SectionCode> code) {
  RECT client;
  GetClientRect(Handle(), &client);
  gui::Bounds window = GetBounds(), list = clbMain->GetBounds();
  // For example, a 800-wide window and a list at left 199 give 800-199-18 = 583. In AC, a 200-wide
  // panel takes off a further 218, leaving 365.
  int width = window.width - list.left - 18;
  if (code == SectionCode::AC) width -= pnlRegAC->GetBounds().width + 18;
  // KW leaves 180 instead of 155 below the list, to make room for the keyword row.
  int height = window.height - list.top - (code == SectionCode::KW ? 180 : 155);
  clbMain->SetBounds({list.left, list.top, width, height});
  // The details memo sits 121 above the client bottom and matches the list width.
  memDetails->SetBounds({list.left, client.bottom - 121, width, 64});
  int labelWidth = lblKeyword->TextWidth(lblKeyword->GetText()) + 4;
  // The label sits 5 below the edit's top, so its text lines up with the edit's text.
  lblKeyword->SetBounds({list.left, client.bottom - 148 + 5, labelWidth, 16});
  edKeywordSearch->SetBounds({list.left + labelWidth + 6, client.bottom - 148, 250, 21});
  gui::Bounds panel = pnlRegAC->GetBounds();
  // The auto-complete panel stays 5 from the right edge and keeps the list's top and height.
  pnlRegAC->SetBounds({client.right - panel.width - 5, list.top, panel.width, height});
}

void TfrmMain::ShowSummary(int kind) {
  // Only the cache summary needs the cache switches; they are not in the
  // settings record, so they come from the registry.
  CacheSwitches cache;
  // The registry is read only for the cache section's summary kind; other kinds get default
  // switches.
  if (kind == Traits(SectionCode::CA).summaryKind) {
    // A missing key leaves the defaults, and each switch is true only for the value 1.
    if (auto key = context_.registry.OpenKey(RootKey::CurrentUser, kSettingsKey, false))
      cache = {key->ReadInteger("NS6xCache") == 1, key->ReadInteger("NS4xCache") == 1,
               key->ReadInteger("OP6xCache") == 1};
  }
  SummarySources sources{clbMain->Rows(), results_, cache, snapshotStamp};
  memDetails->SetText(JoinLines(SummaryLines(kind, sources)));
  // The caret and scroll go back to the start, so the first summary line is in view.
  SendMessageW(memDetails->Handle(), EM_SETSEL, 0, 0);
  SendMessageW(memDetails->Handle(), EM_SCROLLCARET, 0, 0);
}

void TfrmMain::ShowRows(const ResultRows& rows) {
  clbMain->BeginUpdate();
  clbMain->SetRows(rows);
  clbMain->EndUpdate();
}

void TfrmMain::ItemChecked(RowIndex path) {
  if (!current_) return;
  // The rules work on a copy; the list is set again only if they changed it.
  ResultRows rows = clbMain->Rows();
  CheckReaction reaction = ApplyCheckRules(*current_, idle_, path, rows, results_);
  if (rows != clbMain->Rows()) ShowRows(rows);
  // The "keep one copy" message shows before the summary is refreshed.
  if (reaction == CheckReaction::KeptOneCopy)
    ShowMsg(Text(Str::MessageCaption), Text(Str::KeepOneCopy), "", Text(Str::DialogOk), false, true);
  if (reaction != CheckReaction::None) ShowSummary(Traits(*current_).summaryKind);
}

void TfrmMain::HeaderClick(int column) {
  if (!current_) return;
  gui::SetBusyCursor(true);
  ResultRows rows = clbMain->Rows();
  // SortSection reports whether it sorted, and only then are the rows set again.
  if (SortSection(*current_, static_cast<size_t>(column), rows, results_)) ShowRows(rows);
  gui::SetBusyCursor(false);
}

void TfrmMain::CheckAll(bool check) {
  ResultRows rows = clbMain->Rows();
  for (ResultRow& row : rows) {
    // A group row has no box of its own but stands for its copies.
    if (row.checkBoxShown || !row.children.empty()) row.checked = check;
    for (ResultRow& child : row.children) child.checked = check;
  }
  ShowRows(rows);
  // Needs a current section; ActionClick calls this only after checking current_. Marks are
  // written back to results_ for every section except KW.
  if (*current_ != SectionCode::KW) WriteCheckMarks(*current_, rows, results_);
}

void TfrmMain::SelectedChange(RowIndex path) {
  // The section's own select handler runs first.
  if (auto found = current_ ? operations_.find(*current_) : operations_.end();
      found != operations_.end() && found->second.select)
    found->second.select(*this);
  // The viewer follows the selection only in the cache section, and only while it is shown.
  if (TfrmViewer* viewer = Viewer(); viewer && viewer->Visible() && current_ == SectionCode::CA)
    viewer->ShowRow(SelectedCaption());
  if (current_ != SectionCode::HI || clbMain->Rows().empty()) return;
  // In History, path.row picks the description from results_.hi.descriptions; at() throws when
  // there is no entry at that index.
  memDetails->SetText(results_.hi.descriptions.at(path.row));
  SendMessageW(memDetails->Handle(), EM_SETSEL, 0, 0);
}

TfrmViewer* TfrmMain::Viewer() const {
  // Null both before the session forms exist and when the viewer could not be made.
  return sessionForms_ ? sessionForms_->frmViewer.get() : nullptr;
}

std::string TfrmMain::SelectedCaption() const {
  auto selected = clbMain->SelectedRow();
  // Gives an empty caption when nothing is selected or the list is empty.
  return selected && !clbMain->Rows().empty() ? RowAt(clbMain->Rows(), *selected).caption : "";
}

void TfrmMain::View1Click() {
  if (clbMain->Rows().empty()) return;
  if (TfrmViewer* viewer = Viewer()) {
    // An exception from the viewer ends in the same message as having no viewer.
    try {
      viewer->wbView->onContextMenu = [this](POINT screen) { pmnuCache.Popup(Handle(), screen); };
      viewer->ShowBeside(Handle(), SelectedCaption());
      return;
    } catch (const std::exception&) {
      // reported below, as a viewer that was never made
    }
  }
  ShowMsg(Text(Str::MessageCaption), Text(Str::ViewerNotStarted), "", Text(Str::DialogOk), false, true);
}

void TfrmMain::ShowAutoCompletePreview(const std::string& path) {
  // Made when first needed: looking for the engine costs time at start-up.
  if (!browserTried_) {
    browserTried_ = true;
    wbRegACL = gui::WebBrowser::Create(pnlRegAC->Handle(), gui::Bounds{4, 48, 192, 64});
  }
  // A successful Navigate ends here; otherwise the browser is dropped.
  if (wbRegACL && wbRegACL->Navigate(path)) return;
  wbRegACL.reset();  // a browser that cannot go to a local file is not tried again
  // The placeholder label shows only when there is a path that could not be previewed; an empty
  // path hides it.
  lblRegACPreview->SetVisible(!path.empty());
}

void TfrmMain::DoubleClick() {
  auto selected = clbMain->SelectedRow();
  // Double-click acts only in the KW section, on a selected row.
  if (current_ != SectionCode::KW || !selected) return;
  const std::string& type = RowAt(clbMain->Rows(), *selected).caption;
  // The row caption names the kind of match. File, folder and text-in-file matches open the
  // containing folder, and every other kind is opened as a registry location from column 1.
  if (type == Text(Str::KindFileName) || type == Text(Str::KindFolderName) || type == Text(Str::KindTextInFile))
    OpenSelectedFolder();
  else if (openRegistryAt)
    openRegistryAt(ColumnText(RowAt(clbMain->Rows(), *selected), 1));
}

void TfrmMain::OpenSelectedFolder() {
  auto selected = clbMain->SelectedRow();
  if (!selected) return;
  // The folder is taken from the selected row's second column.
  std::string folder = FolderOf(ColumnText(RowAt(clbMain->Rows(), *selected), 1));
  ShellOpen(folder);
}

void TfrmMain::MultiCheck() {
  if (!sessionForms_) return;
  TfrmMultiSelect& dialog = *sessionForms_->frmMultiSelect;
  // The handlers are set again on each opening, so they always capture this window.
  dialog.onApply = [this](bool check, const std::string& mask) {
    auto height = [this](SectionGroup g) { return groups[static_cast<size_t>(g)].notebook->GetBounds().height; };
    // MultiCheckSection picks the section from the System, Internet and Registry panel heights and
    // from which section button is checked. When no section fits, nothing is changed.
    std::optional<SectionCode> code = MultiCheckSection(
        {height(SectionGroup::System), height(SectionGroup::Internet), height(SectionGroup::Registry)},
        [this](SectionCode c) { return SectionButton(c).Checked(); });
    if (!code) return;
    ResultRows rows = clbMain->Rows();
    ApplyMultiCheck(*code, mask, check, rows, results_);
    ShowRows(rows);
    ShowSummary(Traits(*code).summaryKind);
  };
  dialog.onHelp = [this] {
    // sessionForms_ was checked above, before the dialog was opened.
    sessionForms_->frmInformation->ShowInformation(Text(Str::MultiSelectInfoCaption), Text(Str::MultiSelectInfoText));
  };
  dialog.CenterOver(Handle());
  dialog.ShowModal();
}

void TfrmMain::ExpandRows(ExpandCommand command) {
  // Only System sections are considered, and when several buttons report checked, the last one in
  // SectionsOf order wins.
  std::optional<SectionCode> checked;
  for (SectionCode code : SectionsOf(SectionGroup::System))
    if (SectionButton(code).Checked()) checked = code;
  ResultRows rows = clbMain->Rows();
  ApplyExpandCommand(command, checked, rows);
  ShowRows(rows);
}

void TfrmMain::SaveComparison() {
  const ResultRows& rows = clbMain->Rows();
  if (rows.empty()) {
    ShowMsg(Text(Str::MessageCaption), Text(Str::NothingToSave), "", Text(Str::DialogOk), false, true);
    return;
  }
  // A cancelled save dialog ends the save without a message.
  std::optional<std::string> path = AskSaveFile(
      {.filter = Text(Str::ReportFilter), .defaultExtension = "txt", .fileName = Text(Str::ReportFileName)});
  if (!path) return;
  // The report combines the rows and the details memo split back into lines, with a flag for the
  // disk snapshot section.
  std::string report = ComparisonReport(rows, SplitLines(memDetails->GetText()), current_ == SectionCode::DS);
  // The report is converted to ANSI before writing; a failed write shows the path in a message.
  if (!context_.files.WriteWholeFile(*path, context_.codec.ToAnsi(report)))
    ShowMsg(Text(Str::MessageCaption), FormatText(Text(Str::FileNotWritten), {*path}), "", Text(Str::DialogOk), false,
            true);
}

}  // namespace nx
