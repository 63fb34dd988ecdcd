// Shows one of the program's dialogs with sample texts, so that a screenshot
// can show how its texts fit:
//   nx_dialog_preview.exe notice|question|longmessage|leftover|updatefailed|confirm|confirmkey|input|info|helplong|helpshort|
//   multiselect|readonly|readonlylong [English|Swedish]
// helplong is the Keyword section's help, helpshort the settings window's
// help on hints.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "app/uConfirmDelete.h"
#include "app/uDeletefileDialog.h"
#include "app/uInfo.h"
#include "app/uInput.h"
#include "app/uMultiSelect.h"
#include "core/Texts.h"
#include "dialogs/uMsgFrm.h"
#include "services/Sweep.h"
#include "tests/preview/PreviewStart.h"
#include "win32/LanguageModule.h"
#include "win32/WideText.h"

namespace {

using namespace nx;

void ShowDialog(const std::string& name) {
  if (name == "notice") {
    ShowNotice(FormatText(Text(Str::DeletedSuccessfully), {Text(Str::NounTemporaryFiles)}));
  } else if (name == "question") {
    AskYesNo(Text(Str::DeleteCaption),
             Text(Str::DeleteQuestion) + Text(Str::NounTemporaryFiles) + Text(Str::QuestionEnd));
  } else if (name == "longmessage") {
    std::string text;
    for (int i = 1; i <= 12; ++i) text += "Line " + std::to_string(i) + " of a message far too long for the box. ";
    ShowMsg("Continue?", text, Text(Str::DialogYes), Text(Str::DialogNo), true, true);
  } else if (name == "leftover") {
    std::vector<std::string> left = {
        "C:\\windows\\: " + Text(Str::GuardProtectedFolder), "T:\\: " + Text(Str::GuardDriveRoot),
        "D:\\Photos\\2024\\holiday.tmp: " + Text(Str::RecycleBinCannotTake)};
    for (int i = 1; i <= 7; ++i) left.push_back("D:\\Work\\draft" + std::to_string(i) + ".tmp: " + Text(Str::GuardSystemFile));
    ShowNotice("10" + FormatText(Text(Str::CouldNotBeRemoved), {Text(Str::NounTemporaryFiles)}) + "\r\n\r\n" +
               LeftItemsText(left));
  } else if (name == "updatefailed") {
    ShowNotice(Text(Str::UpdateCheckFailed));
  } else if (name == "confirm" || name == "confirmkey") {
    TfrmConfirmDelete form;
    form.Clear();
    bool key = name == "confirmkey";
    form.SetFolder(key ? "HKEY_CURRENT_USER\\Software\\Old Program" : "C:\\Program Files\\Old Program");
    for (int i = 1; i <= 14; ++i)
      form.AddItem(key ? "HKEY_CURRENT_USER\\Software\\Old Program\\Value" + std::to_string(i)
                       : "C:\\Program Files\\Old Program\\data\\file" + std::to_string(i) + ".dat");
    if (key) form.UseKeyTexts();
    form.Confirm();
  } else if (name == "input") {
    InputValue("C:\\Program Files\\Old Program\\program.exe");
  } else if (name == "info") {
    TfrmInformation form;
    std::string text = "\r\nMultiselect checks or unchecks every row whose caption matches the text.";
    for (int i = 1; i <= 6; ++i) text += "\r\n\r\nParagraph " + std::to_string(i) + " of a help text that scrolls.";
    form.ShowInformation("Information about multiselect", text);
  } else if (name == "helplong" || name == "helpshort") {
    TfrmInformation form;
    if (name == "helplong") ShowHelpTopic(form, HelpWindow::Main, "KW");
    else ShowHelpTopic(form, HelpWindow::Settings, "Hint");
  } else if (name == "readonly" || name == "readonlylong") {
    TfrmDeleteFileDialog form;
    form.Reset();
    std::string path = name == "readonly" ? "C:\\Temp\\report.tmp"
                                          : "C:\\Documents and Settings\\User\\Local Settings\\Application "
                                            "Data\\Some Program\\Cache\\a-rather-long-file-name.tmp";
    form.Ask(FormatText(Text(Str::ReadOnlyQuestion), {path}));
  } else if (name == "multiselect") {
    TfrmMultiSelect form;
    form.edMask->SetText("*.tmp");
    form.ShowModal();
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  ResourceTexts texts;
  std::string window = StartPreview(texts);
  ShowDialog(window);
  return 0;
}
