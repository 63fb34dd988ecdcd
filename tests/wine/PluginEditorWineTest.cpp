// The plugin editor in-process, under Wine's null display driver: its plugin
// folder on a fixture drive, the real registry for Test, and a scripted host
// for the save dialog and the message boxes.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/uPluginEditor.h"
#include "services/RegistryFunctions.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/ModalActions.h"
#include "tests/wine/WineFileTools.h"
#include "tests/wine/WineSupport.h"
#include "win32/Win32Registry.h"

namespace nx::test {
namespace {

// Builds a plugin file's text in the line order the editor reads and writes: magic line, warning
// line, name, "About <name>" as description, key C:\Place, values ALL, action code, type code and
// end marker, each ended by CRLF. Passing another magic gives a file whose first line is wrong.
std::string PluginText(const std::string& name, const std::string& action, const std::string& type,
                       const std::string& magic = "[NEATRIX! PLUGINFILE]") {
  return magic + "\r\nDo NOT alter this file manually. It could cause your computer to malfunction.\r\n" + name +
         "\r\nAbout " + name + "\r\nC:\\Place\r\nALL\r\n" + action + "\r\n" + type + "\r\n[END OF FILE]\r\n";
}

// Each test gets a fresh fixture folder whose Plugins subfolder the test makes itself, and the
// editor exists only after Open, so files can be laid out before it lists the folder.
class PluginEditorTest : public testing::Test {
protected:
  void TearDown() override {
    // Fails the test when an action armed for a window was still waiting, since that means the
    // window it expected never appeared; clearing it afterwards keeps it from firing in a later
    // test.
    EXPECT_FALSE(pendingAction) << "the window was never shown";
    StopPendingAction();
  }

  void Open() {
    // The editor takes the scripted host, the tools, the plugin folder and the information form;
    // Show is what fills the list, as the tests read Listed() right after Open.
    editor = std::make_unique<TfrmPluginEditor>(host, tools, folder, information);
    editor->Show();
  }

  // As a user picks an entry of a box.
  void Choose(gui::ComboBox& box, int index) {
    // The handler is called explicitly after setting the index, so the editor reacts as it would
    // to a user's pick.
    box.SetItemIndex(index);
    box.onChange();
  }
  void DoubleClick(int index) {
    // Selecting first matters: the double-click handler loads the plugin at the list's item index,
    // and CurrentPlugin then reports that index.
    editor->clbPlugins->SetItemIndex(index);
    editor->clbPlugins->onDoubleClick();
  }
  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    for (int i = 0; i < editor->clbPlugins->Count(); ++i) names.push_back(editor->clbPlugins->Item(i));
    return names;
  }
  // A file that cannot be read reads as "<missing>", so a comparison fails with visible text
  // instead of matching an empty file.
  std::string Read(const std::string& path) { return wine.files.ReadFile(path, SIZE_MAX).value_or("<missing>"); }

  const std::string folder = FreshFixture() + "Plugins\\";
  WineFileTools wine{Formats("yyyy-MM-dd", "HH:mm:ss")};
  Win32Registry registry;
  // The tools use the real registry and the Wine file tools; only the Windows and system folders
  // are given, the other folders are left empty.
  PluginTools tools{registry,   wine.finder, wine.removal, wine.files,
                    wine.codec, {"C:\\windows", "C:\\windows\\system32", {}, {}, {}, {}, {}}, wine.guard};
  ScriptedHost host;
  TfrmInformation information;
  std::unique_ptr<TfrmPluginEditor> editor;
};

// Opening twice shows that every Show resets the form to a new plugin, and that a name edited
// after loading is dropped on Close, with the file on disk left byte for byte.
TEST_F(PluginEditorTest, EachOpeningStartsANewPluginAndClosingDiscardsEdits) {
  MakeFolder(folder);
  MakeFile(folder + "a.npf", PluginText("Alpha", "DEL", "TEXTINFILE"));
  Open();
  for (int opening = 0; opening < 2; ++opening) {
    // Name, description and key are all empty, so their concatenation is empty.
    EXPECT_EQ(editor->edPluginName->GetText() + editor->edPluginDesc->GetText() + editor->edPluginKey->GetText(), "");
    EXPECT_EQ(editor->cbPluginType->ItemIndex(), 0);
    EXPECT_EQ(editor->cbPluginType->Item(0), "Registry plugin");
    EXPECT_EQ(editor->cbPluginAction->Item(editor->cbPluginAction->ItemIndex()), "Overwrite");
    EXPECT_EQ(editor->edPluginValues->GetText(), "ALL");
    EXPECT_EQ(editor->lblTypeOfType->GetText(), "Registry key:");
    EXPECT_TRUE(editor->cbPluginAction->Enabled());
    EXPECT_EQ(editor->CurrentPlugin(), -1);
    EXPECT_EQ(Listed(), std::vector<std::string>{"Alpha"});
    DoubleClick(0);
    EXPECT_EQ(editor->CurrentPlugin(), 0);
    editor->edPluginName->SetText("Changed");
    editor->Close();
    editor->Show();
  }
  EXPECT_EQ(Read(folder + "a.npf"), PluginText("Alpha", "DEL", "TEXTINFILE"));
  // A loaded plugin and a typed key are both undone by Clear: the key field empties and no plugin
  // stays current.
  editor->edPluginKey->SetText("typed");
  DoubleClick(0);
  editor->btnClearClick();
  EXPECT_EQ(editor->edPluginKey->GetText(), "");
  EXPECT_EQ(editor->CurrentPlugin(), -1);
}

TEST_F(PluginEditorTest, TheFileTypeForcesDeleteAndTheOthersLeaveTheChoice) {
  MakeFolder(folder);
  Open();
  struct Case {
    int type;
    const char* keyLabel;
    bool actionEnabled;
  };
  // The Files type comes first so that it forces Delete; switching to the Registry and
  // text-in-file types re-enables the action box but leaves Delete chosen.
  for (const Case& c : std::vector<Case>{{1, "Folder:", false}, {0, "Registry key:", true}, {2, "Filename:", true}}) {
    Choose(*editor->cbPluginType, c.type);
    EXPECT_EQ(editor->lblTypeOfType->GetText(), c.keyLabel);
    EXPECT_EQ(editor->cbPluginAction->Enabled(), c.actionEnabled) << c.type;
    EXPECT_EQ(editor->lblAction->Enabled(), c.actionEnabled) << c.type;
    EXPECT_EQ(editor->Fields().action, PluginAction::Delete) << c.type;  // left as the file type set it
    // Each type change makes the type the help topic.
    EXPECT_EQ(editor->HelpTopic(), "type");
  }
  // Choosing an action makes the action the help topic and the action Overwrite.
  Choose(*editor->cbPluginAction, 0);
  EXPECT_EQ(editor->HelpTopic(), "action");
  EXPECT_EQ(editor->Fields().action, PluginAction::Overwrite);
}

// The file's REW code is shown as Delete for a Files plugin, and saving writes DEL back; with a
// plugin loaded from a file no save dialog is shown and the selection stays on it.
TEST_F(PluginEditorTest, AFilePluginLoadedAsOverwriteIsSavedBackAsDelete) {
  MakeFolder(folder);
  MakeFile(folder + "files.npf", PluginText("Leftovers", "REW", "FILES"));
  Open();
  DoubleClick(0);
  EXPECT_EQ(editor->edPluginName->GetText(), "Leftovers");
  EXPECT_EQ(editor->edPluginDesc->GetText(), "About Leftovers");
  EXPECT_EQ(editor->edPluginKey->GetText(), "C:\\Place");
  EXPECT_EQ(editor->lblTypeOfType->GetText(), "Folder:");
  EXPECT_EQ(editor->cbPluginAction->Item(editor->cbPluginAction->ItemIndex()), "Delete");
  EXPECT_FALSE(editor->cbPluginAction->Enabled());
  editor->btnSaveClick();
  EXPECT_TRUE(host.fileDialogs.empty());  // a loaded plugin is overwritten without a question
  EXPECT_EQ(Read(folder + "files.npf"), PluginText("Leftovers", "DEL", "FILES"));
  EXPECT_EQ(editor->CurrentPlugin(), 0);
  EXPECT_EQ(editor->clbPlugins->ItemIndex(), 0);
}

TEST_F(PluginEditorTest, CodesTheEditorDoesNotKnowLoadAsNoChoiceAndSaveAsEmptyLines) {
  MakeFolder(folder);
  MakeFile(folder + "odd.npf", PluginText("Odd", "ERASE", "INI"));
  Open();
  DoubleClick(0);
  // Neither ERASE nor INI is a known code, so both boxes show no entry.
  EXPECT_EQ(editor->cbPluginType->ItemIndex(), -1);
  EXPECT_EQ(editor->cbPluginAction->ItemIndex(), -1);
  EXPECT_EQ(editor->lblTypeOfType->GetText(), "Registry key:");  // no type keeps the label
  editor->btnSaveClick();
  // A save with no entry chosen in either box writes empty action and type lines.
  EXPECT_EQ(Read(folder + "odd.npf"), PluginText("Odd", "", ""));
}

// b.npf's first line lacks "FILE", so only three plugins are listed; each list index still loads
// the plugin shown there, so the skipped file leaves no gap between list positions and files.
TEST_F(PluginEditorTest, AFileWithAWrongFirstLineIsSkippedAndShiftsNothing) {
  MakeFolder(folder);
  MakeFile(folder + "a.npf", PluginText("Alpha", "DEL", "REG"));
  MakeFile(folder + "b.npf", PluginText("Beta", "DEL", "REG", "[NEATRIX! PLUGIN]"));
  MakeFile(folder + "c.npf", PluginText("Gamma", "REW", "REG"));
  MakeFile(folder + "d.npf", PluginText("Delta", "DEL", "FILES"));
  Open();
  std::vector<std::string> listed = Listed();
  // The folder order is not asserted, only that Beta is absent.
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "Beta"), 0);
  for (int i = 0; i < 3; ++i) {
    DoubleClick(i);
    EXPECT_EQ(editor->edPluginName->GetText(), listed[static_cast<size_t>(i)]);
    EXPECT_EQ(editor->CurrentPlugin(), i);
  }
}

TEST_F(PluginEditorTest, APluginFileThatCannotBeReadAfterASaveLeavesTheListAsItWas) {
  MakeFolder(folder);
  MakeFile(folder + "a.npf", PluginText("Alpha", "DEL", "REG"));
  MakeFile(folder + "b.npf", PluginText("Beta", "DEL", "REG"));
  Open();
  const std::vector<std::string> listed = Listed();
  DoubleClick(0);
  const std::string other = editor->PluginFiles()[1];
  // A handle opened with share mode 0 keeps every other open of the second plugin file from
  // succeeding until it is closed.
  HANDLE lock =
      CreateFileW(Long(other).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  editor->edPluginDesc->SetText("Saved");
  // The save writes the loaded plugin first; reading the locked file when the list is refilled
  // then throws PluginFileError.
  EXPECT_THROW(editor->btnSaveClick(), PluginFileError);
  CloseHandle(lock);
  // The first file still holds the saved description, while the list, the file list and the
  // current plugin stay as they were before the save.
  EXPECT_NE(Read(editor->PluginFiles()[0]).find("\r\nSaved\r\n"), std::string::npos);
  EXPECT_EQ(Listed(), listed);
  EXPECT_EQ(editor->PluginFiles().size(), 2u);
  EXPECT_EQ(editor->CurrentPlugin(), 0);
}

TEST_F(PluginEditorTest, ANewPluginNamedLikeAnExistingOneGoesIntoANewFile) {
  MakeFolder(folder);
  MakeFile(folder + "a.npf", PluginText("Alpha", "DEL", "REG"));
  Open();
  // The host has no chosen file scripted here, so the dialog counts as cancelled.
  editor->btnSaveClick();  // the dialog cancelled: nothing is written
  ASSERT_EQ(host.fileDialogs.size(), 1u);
  EXPECT_EQ(host.fileDialogs[0].filter, "Neatrix! Plugin files (*.npf)|*.npf");
  EXPECT_EQ(host.fileDialogs[0].defaultExtension, "npf");
  EXPECT_EQ(host.fileDialogs[0].folder, folder);
  EXPECT_EQ(Listed(), std::vector<std::string>{"Alpha"});

  editor->edPluginName->SetText("Alpha");
  editor->edPluginDesc->SetText("Another");
  // Type 2 is the text-in-file type, and the action box keeps its default Overwrite, which is
  // written as REW.
  Choose(*editor->cbPluginType, 2);
  host.chosenFiles = {folder + "second.npf"};
  editor->btnSaveClick();
  EXPECT_EQ(Read(folder + "a.npf"), PluginText("Alpha", "DEL", "REG"));
  // The empty key line follows from the key field never being set.
  EXPECT_EQ(Read(folder + "second.npf"),
            "[NEATRIX! PLUGINFILE]\r\nDo NOT alter this file manually. It could cause your computer to "
            "malfunction.\r\nAlpha\r\nAnother\r\n\r\nALL\r\nREW\r\nTEXTINFILE\r\n[END OF FILE]\r\n");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Alpha", "Alpha"}));
  // The first of the two in list order is the one loaded again.
  EXPECT_EQ(editor->CurrentPlugin(), 0);
  // Both entries are named Alpha and the folder decides their order, so the expected description
  // depends on which file comes first.
  EXPECT_EQ(editor->edPluginDesc->GetText(), editor->PluginFiles()[0].ends_with("a.npf") ? "About Alpha" : "Another");
}

TEST_F(PluginEditorTest, TestTellsWhatThePluginWouldDoOrWhyItFailed) {
  MakeFolder(folder);
  // The Files case points at a second fixture drive holding exactly three files, which gives the
  // count of 3 in its message.
  const std::string place = FreshFixture('U');
  for (const char* name : {"one.tmp", "two.tmp", "three.tmp"}) MakeFile(place + name, "x");
  // The registry case expects the key to be missing; an existing key would change the message.
  Require(!KeyExists(registry, RootKey::CurrentUser, "\\Software\\Test"), "no key \\Software\\Test");
  Open();
  struct Case {
    int type;
    std::string key;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {0, "HKEY_CURRENT_USER\\Software\\Test\\",
            "Message: Could not open the key: \\Software\\Test\\\r\nThe test failed and will not be continued."},
           {1, place, "Message: The plugin would have deleted 3 items"}}) {
    editor->edPluginName->SetText("Name");
    editor->edPluginDesc->SetText("Description");
    Choose(*editor->cbPluginType, c.type);
    editor->edPluginKey->SetText(c.key);
    host.messages.clear();
    editor->btnTestClick();
    EXPECT_EQ(host.messages, std::vector<std::string>{c.message});
    // After each test message the editor window is enabled again.
    EXPECT_TRUE(IsWindowEnabled(editor->Handle()));
  }
  editor->edPluginName->SetText("");
  host.messages.clear();
  // With this scripted answer the question about the missing name is the only message that
  // appears.
  host.messageAnswers = {2};
  editor->btnTestClick();
  EXPECT_EQ(host.messages,
            std::vector<std::string>{"Plugin test message: The plugin has no name.\r\nDo you want to continue?"});
}

TEST_F(PluginEditorTest, ALongNameShowsAsTheListsTooltipOnlyWhileHintsAreOn) {
  MakeFolder(folder);
  // An 80-character name counts as long here, and "Short" does not.
  const std::string longName(80, 'W');
  MakeFile(folder + "long.npf", PluginText(longName, "DEL", "REG"));
  MakeFile(folder + "short.npf", PluginText("Short", "DEL", "REG"));
  for (bool hintsOn : {false, true}) {
    host.settings.ShowHints = hintsOn;
    // A new editor is opened for each setting, so the ShowHints value set just before applies to
    // it.
    Open();
    for (int i = 0; i < 2; ++i) {
      editor->clbPlugins->SetItemIndex(i);
      editor->clbPlugins->onClick();
      bool isLong = editor->clbPlugins->Item(i) == longName;
      // Clicking an entry puts the full name into the list's hint only for the long one; the short
      // one clears it.
      EXPECT_EQ(editor->clbPlugins->hint, isLong ? longName : "");
      EXPECT_EQ(editor->clbPlugins->showHint, isLong && hintsOn) << "hints " << hintsOn;
    }
  }
}

TEST_F(PluginEditorTest, WhatsThisExplainsTheControlUnderTheMouse) {
  MakeFolder(folder);
  Open();
  struct Case {
    const gui::Control* control;
    const char* topic;
  };
  // Each label shares the topic of the field beside it, except the type label, which keeps "type"
  // while the key label gives "key".
  for (const Case& c : std::vector<Case>{{editor->Label1.get(), "list"},
                                         {editor->clbPlugins.get(), "list"},
                                         {editor->Label2.get(), "name"},
                                         {editor->edPluginName.get(), "name"},
                                         {editor->Label3.get(), "desc"},
                                         {editor->edPluginDesc.get(), "desc"},
                                         {editor->Label4.get(), "type"},
                                         {editor->lblTypeOfType.get(), "key"},
                                         {editor->edPluginKey.get(), "key"},
                                         {editor->Label6.get(), "value"},
                                         {editor->edPluginValues.get(), "value"},
                                         {editor->lblAction.get(), "action"},
                                         {editor->btnTest.get(), "test"}}) {
    SendMessageW(c.control->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(editor->HelpTopic(), c.topic);
  }
  // The mouse was last over the Test button, and F1 then answers with a message box, which is
  // closed through its button 1.
  DismissNextDialog("Message", 1);
  EXPECT_TRUE(editor->FormKeyDown(VK_F1, false, false, false));
  EXPECT_EQ(LastDismissedText(), "No object is selected.\r\nPlease click on a object to get information.");

  SendMessageW(editor->edPluginKey->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  std::string caption;
  // The information form is closed as soon as it shows, so the modal F1 handling returns and its
  // caption can be checked.
  WhenShown<TfrmInformation>([&caption](TfrmInformation& shown) {
    caption = shown.GetText();
    shown.Close();
  });
  EXPECT_TRUE(editor->FormKeyDown(VK_F1, false, false, false));
  EXPECT_EQ(caption, "Information about key/folder/file");
}

// Chooses the first entry of the pop-up menu once it is open.
void CALLBACK ChooseFirstMenuEntry(HWND, UINT, UINT_PTR timer, DWORD) {
  // "#32768" is the window class of pop-up menus; while the menu is not yet visible the timer
  // keeps firing, and once it is, the timer is killed so the keys are posted only once.
  HWND menu = FindWindowW(L"#32768", nullptr);
  if (!menu || !IsWindowVisible(menu)) return;
  KillTimer(nullptr, timer);
  // Down then Return selects the first entry of the open menu.
  PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
}

TEST_F(PluginEditorTest, RightClickOffersWhatsThisForTheTopicOfTheControl) {
  MakeFolder(folder);
  Open();
  SendMessageW(editor->edPluginDesc->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  std::string caption;
  WhenShown<TfrmInformation>([&caption](TfrmInformation& shown) {
    caption = shown.GetText();
    shown.Close();
  });
  // The timer must be set before WM_CONTEXTMENU is sent, since the menu's modal loop keeps that
  // SendMessageW from returning until an entry is chosen; the loop also runs the timer callback.
  SetTimer(nullptr, 0, 20, &ChooseFirstMenuEntry);
  RECT place;
  GetWindowRect(editor->edPluginDesc->Handle(), &place);
  // The point is in screen coordinates, 2 pixels inside the field's top-left corner.
  SendMessageW(editor->edPluginDesc->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(editor->edPluginDesc->Handle()),
               MAKELPARAM(place.left + 2, place.top + 2));
  EXPECT_EQ(caption, "Information about description");
}

}  // namespace
}  // namespace nx::test
