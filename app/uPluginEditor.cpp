/*
 * Builds the plugin editor. Its list shows the plugin files of pluginFolder_, and its fields hold
 * one plugin's name, description, kind, key, values and action. files_ runs parallel to the list
 * entries, and current_ names the entry loaded into the fields, or -1 for a new plugin; that
 * decides whether Save asks for a path or writes back to the loaded file. FormShow fills the combo
 * boxes before FillList, because clearing the fields sets and reads their indexes. Test and the
 * refill after Save run under BusyWindow, and whatsThis_ keeps a help topic per control for F1.
 */
#include "app/uPluginEditor.h"

#include "cleaners/FileSectionTools.h"
#include "core/Texts.h"
#include "wingui/Application.h"

namespace nx {
namespace {

constexpr int kClientWidth = 540, kClientHeight = 318;
// kFieldLeft = 8 + 240 + 12 = 260, so kFieldWidth = 540 - 260 - 8 = 272.
constexpr int kMargin = 8, kListWidth = 240, kFieldLeft = kMargin + kListWidth + 12;
constexpr int kFieldWidth = kClientWidth - kFieldLeft - kMargin;
constexpr int kButtonWidth = 75, kButtonHeight = 23, kButtonGap = 6;
// kButtonTop = 318 - 8 - 23 = 287; the list starts at 26 with height 253 and so ends 8 pixels
// above the buttons.
constexpr int kButtonTop = kClientHeight - kMargin - kButtonHeight;
constexpr int kFieldStep = 44;  // from one label to the next

// The hourglass, and no second command, while a command runs.
class BusyWindow {
public:
  // Disabling the whole window blocks a second command until the guard goes out of scope, which
  // also happens when the command throws.
  explicit BusyWindow(HWND window) : window_(window), wasActive_(GetActiveWindow() == window) {
    gui::SetBusyCursor(true);
    EnableWindow(window_, FALSE);
  }
  ~BusyWindow() {
    EnableWindow(window_, TRUE);
    // A message box that closed meanwhile left no enabled window to activate.
    if (wasActive_) SetActiveWindow(window_);
    gui::SetBusyCursor(false);
  }
  BusyWindow(const BusyWindow&) = delete;
  BusyWindow& operator=(const BusyWindow&) = delete;

private:
  HWND window_;
  bool wasActive_;
};

}  // namespace

TfrmPluginEditor::TfrmPluginEditor(SectionHost& host, PluginTools& tools, std::string pluginFolder,
                                   TfrmInformation& information)
    : DialogForm(Text(Str::FormPluginEditor), gui::DialogFrame::Tool),
      host_(host),
      tools_(tools),
      pluginFolder_(std::move(pluginFolder)),
      whatsThis_(Text(Str::WhatsThis), [&information](const std::string& topic) {
        ShowHelpTopic(information, HelpWindow::PluginEditor, topic);
      }) {
  CreateControls();
  BindHelpTopics();
  SetClientSize(kClientWidth, kClientHeight);
  CenterOnScreen();
}

void TfrmPluginEditor::CreateControls() {
  HWND self = Handle();
  Label1 = std::make_unique<gui::Label>(self, gui::Bounds{kMargin, kMargin, kListWidth, 16},
                                        Text(Str::PluginEditorAvailable));
  clbPlugins = std::make_unique<gui::ListBox>(
      self, gui::Bounds{kMargin, kMargin + 18, kListWidth, kButtonTop - kMargin - 18 - kMargin});
  clbPlugins->onClick = [this] { clbPluginsClick(); };
  clbPlugins->onDoubleClick = [this] { clbPluginsDblClick(); };

  auto label = [&](int row, Str text) {
    return std::make_unique<gui::Label>(self, gui::Bounds{kFieldLeft, kMargin + row * kFieldStep, kFieldWidth, 16},
                                        Text(text));
  };
  // A field below its label; a combo box's height is that of its open list.
  auto field = [&](int row, int height) {
    return gui::Bounds{kFieldLeft, kMargin + 18 + row * kFieldStep, kFieldWidth, height};
  };
  Label2 = label(0, Str::PluginEditorName);
  edPluginName = std::make_unique<gui::Edit>(self, field(0, 21));
  Label3 = label(1, Str::PluginEditorDescription);
  edPluginDesc = std::make_unique<gui::Edit>(self, field(1, 21));
  Label4 = label(2, Str::PluginEditorType);
  cbPluginType = std::make_unique<gui::ComboBox>(self, field(2, 120));
  cbPluginType->onChange = [this] { cbPluginTypeChange(); };
  // Both a change and a close-up rerun cbPluginTypeChange, so the key label and the action lock
  // follow the kind however it was picked.
  cbPluginType->onCloseUp = [this] { cbPluginTypeChange(); };
  lblTypeOfType = label(3, Str::PluginEditorRegistryKey);
  edPluginKey = std::make_unique<gui::Edit>(self, field(3, 21));
  Label6 = label(4, Str::PluginEditorValues);
  edPluginValues = std::make_unique<gui::Edit>(self, field(4, 21));
  lblAction = label(5, Str::PluginEditorAction);
  cbPluginAction = std::make_unique<gui::ComboBox>(self, field(5, 120));
  cbPluginAction->onChange = [this] { whatsThis_.SetTopic("action"); };

  auto button = [&](int left, Str caption) {
    return std::make_unique<gui::Button>(self, gui::Bounds{left, kButtonTop, kButtonWidth, kButtonHeight},
                                         Text(caption));
  };
  btnClear = button(kMargin, Str::PluginEditorNew);
  btnTest = button(kFieldLeft, Str::PluginEditorTest);
  btnSave = button(kFieldLeft + kButtonWidth + kButtonGap, Str::PluginEditorSave);
  btnClose = button(kClientWidth - kMargin - kButtonWidth, Str::DialogClose);
  btnClear->onClick = [this] { btnClearClick(); };
  btnTest->onClick = [this] { btnTestClick(); };
  btnSave->onClick = [this] { btnSaveClick(); };
  btnClose->onClick = [this] { Close(); };
  tips_ = std::make_unique<gui::ToolTip>(self);
}

void TfrmPluginEditor::BindHelpTopics() {
  const std::pair<const gui::Control*, const char*> topics[] = {
      {Label1.get(), "list"},       {clbPlugins.get(), "list"},      {Label2.get(), "name"},
      {edPluginName.get(), "name"}, {Label3.get(), "desc"},          {edPluginDesc.get(), "desc"},
      {Label4.get(), "type"},       {lblTypeOfType.get(), "key"},    {edPluginKey.get(), "key"},
      {Label6.get(), "value"},      {edPluginValues.get(), "value"}, {lblAction.get(), "action"},
      {btnTest.get(), "test"}};
  // A label and its field share a topic, so either one leads F1 to the same help.
  for (auto [control, topic] : topics) whatsThis_.Bind(*control, topic);
  // The combo boxes set their topics when worked, not when the mouse passes.
  whatsThis_.AttachMenu(*cbPluginType);
  whatsThis_.AttachMenu(*cbPluginAction);
}

void TfrmPluginEditor::FormShow() {
  cbPluginType->SetItems(
      {Text(Str::PluginEditorTypeRegistry), Text(Str::PluginEditorTypeFiles), Text(Str::PluginEditorTypeTextInFile)});
  cbPluginType->SetItemIndex(0);
  cbPluginTypeChange();
  edPluginValues->SetText("ALL");
  cbPluginAction->SetItems({Text(Str::PluginEditorOverwrite), Text(Str::PluginEditorDelete)});
  cbPluginAction->SetItemIndex(0);
  // Last, since its btnClearClick sets the combo indexes and needs the items just added.
  FillList();
}

// Refills the list from the plugin folder and starts a new plugin.
void TfrmPluginEditor::FillList() {
  // Read before the list goes: a file that cannot be read leaves it as it was.
  std::vector<PluginFileEntry> entries =
      ReadPluginFolder(tools_.finder, tools_.files, tools_.codec, pluginFolder_, false);
  clbPlugins->Clear();
  files_.clear();
  for (PluginFileEntry& entry : entries) {
    clbPlugins->Add(entry.plugin.name);
    files_.push_back(std::move(entry.path));
  }
  // The hint from an earlier selection is dropped along with the old entries.
  clbPlugins->hint.clear();
  gui::ApplyHintSetting(*tips_, {clbPlugins.get()}, host_.Settings().ShowHints);
  btnClearClick();
}

bool TfrmPluginEditor::FormKeyDown(int key, bool, bool, bool) {
  return whatsThis_.KeyDown(key);
}

// KindAt and ActionAt turn the combo indexes into kind and action; ShowFields goes back through
// KindIndex and ActionIndex.
PluginFields TfrmPluginEditor::Fields() const {
  return {edPluginName->GetText(),   edPluginDesc->GetText(),           edPluginKey->GetText(),
          edPluginValues->GetText(), KindAt(cbPluginType->ItemIndex()), ActionAt(cbPluginAction->ItemIndex())};
}

void TfrmPluginEditor::ShowFields(const PluginFields& fields) {
  edPluginName->SetText(fields.name);
  edPluginDesc->SetText(fields.desc);
  edPluginKey->SetText(fields.key);
  edPluginValues->SetText(fields.values);
  cbPluginType->SetItemIndex(KindIndex(fields.kind));
  cbPluginAction->SetItemIndex(ActionIndex(fields.action));
  // Brings the key label and the action lock in line with the kind just shown.
  cbPluginTypeChange();
}

void TfrmPluginEditor::btnClearClick() {
  ShowFields(PluginFields{});
  // With -1 the next Save asks for a new file instead of overwriting one.
  current_ = -1;
}

void TfrmPluginEditor::clbPluginsClick() {
  int index = clbPlugins->ItemIndex();
  if (index < 0) return;
  std::string name = clbPlugins->Item(index);
  // The hint is set only when the name would be cut off: with the list 240 wide, a name 235 pixels
  // or wider gets it.
  bool tooLong = clbPlugins->TextWidth(name) >= clbPlugins->GetBounds().width - 5;
  clbPlugins->hint = tooLong ? name : std::string();
  gui::ApplyHintSetting(*tips_, {clbPlugins.get()}, host_.Settings().ShowHints);
}

void TfrmPluginEditor::clbPluginsDblClick() {
  int index = clbPlugins->ItemIndex();
  if (index < 0) return;
  // Clearing first means a file that cannot be read leaves empty fields, while current_ still
  // points at its entry, so Save then writes to that path.
  btnClearClick();
  // files_ matches the list by index because FillList adds both in the same order.
  if (auto plugin = ReadPluginDefinition(tools_.files, tools_.codec, files_[static_cast<size_t>(index)]))
    ShowFields(FieldsFromDefinition(*plugin));
  current_ = index;
}

void TfrmPluginEditor::cbPluginTypeChange() {
  PluginKind kind = KindAt(cbPluginType->ItemIndex());
  if (std::optional<Str> label = KeyLabel(kind)) lblTypeOfType->SetText(Text(*label));
  // For kinds whose action is fixed, Delete is forced and the choice greyed out.
  if (ActionFixed(kind)) cbPluginAction->SetItemIndex(ActionIndex(PluginAction::Delete));
  cbPluginAction->SetEnabled(!ActionFixed(kind));
  lblAction->SetEnabled(!ActionFixed(kind));
  whatsThis_.SetTopic("type");
}

void TfrmPluginEditor::btnTestClick() {
  BusyWindow busy(Handle());
  // Runs the fields as they stand, without saving them first.
  TestPlugin(host_, tools_, HostWalkControl(host_), TestInputFromFields(Fields()));
}

void TfrmPluginEditor::btnSaveClick() {
  std::string path;
  if (current_ < 0) {
    std::optional<std::string> chosen = host_.AskSaveFile({Text(Str::PluginFileFilter), "npf", "", pluginFolder_});
    // Cancelling the save dialog writes nothing.
    if (!chosen) return;
    path = *chosen;
  } else {
    path = files_[static_cast<size_t>(current_)];
  }
  PluginDefinition plugin = DefinitionFromFields(Fields());
  WritePluginFile(tools_.files, tools_.codec, path, plugin);
  // The guard covers only the refill; the write above runs before it.
  BusyWindow busy(Handle());
  FillList();
  // Found again by name. When no entry has that name, the fields stay as FillList cleared them,
  // with current_ at -1.
  int index = clbPlugins->IndexOf(plugin.name);
  if (index < 0) return;
  clbPlugins->SetItemIndex(index);
  // Reloading from the file shows the fields as written and makes the new entry current.
  clbPluginsDblClick();
}

}  // namespace nx
