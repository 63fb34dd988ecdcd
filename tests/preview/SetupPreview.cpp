// Shows the setup wizard on one of its pages, for screenshots. Nothing is
// written: the registry is a fake and the files go nowhere.
//   nx_setup_preview.exe first|license|path|verify|install|done [English|Swedish] [update]
#include <windows.h>

#include <commctrl.h>

#include <map>

#include "setup/uMain.h"
#include "tests/fakes/FakeRegistry.h"
#include "win32/CommandLine.h"
#include "wingui/Application.h"

namespace {

using namespace nx;

// Reports that every folder exists and that no file does. Writes, folder creation and shortcut
// saves report success but keep nothing, and reads return nothing. The one object serves as both
// the file system and the shell links of the form.
class NoFiles : public FileSystem, public ShellLinks {
public:
  bool DirectoryExists(std::string_view) override { return true; }
  bool FileExists(std::string_view) override { return false; }
  bool MakeDirectory(std::string_view) override { return true; }
  bool AppendToFile(std::string_view, std::string_view) override { return true; }
  std::optional<std::string> ReadFile(std::string_view, size_t) override { return std::nullopt; }
  std::unique_ptr<FileReader> OpenForReading(std::string_view) override { return nullptr; }
  bool WriteWholeFile(std::string_view, std::string_view) override { return true; }
  std::optional<ShellLinkFields> Load(std::string_view) override { return std::nullopt; }
  bool Save(std::string_view, const ShellLinkFields&) override { return true; }
};

// On the install page the first file takes long enough for a screenshot.
class SlowPlatform : public SetupPlatform {
public:
  explicit SlowPlatform(bool slow) : slow_(slow) {}
  std::optional<std::string> EmbeddedBytes(std::string_view) override {
    // While slow, the first call waits 600 rounds of 20 ms, about 12 seconds, pumping messages
    // each round so the window keeps painting.
    for (int i = 0; slow_ && i < 600; ++i) {
      gui::ProcessMessages();
      Sleep(20);
    }
    // Cleared after the first call, so every later file comes at once with empty content.
    slow_ = false;
    return "";
  }
  std::string WindowsFolder() override { return "C:\\windows"; }
  std::string DesktopFolder() override { return "C:\\Desktop"; }
  std::string ProgramsFolder() override { return "C:\\Programs"; }
  bool ScriptShortcut(std::string_view, std::string_view) override { return true; }
  std::string NowText() override { return ""; }
  DateTime Now() override { return 0; }

private:
  bool slow_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // The common controls are registered before any form is built.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  std::vector<std::string> args = CommandLineArguments();
  // Pads the arguments to three, so a missing one is an empty string and the indexing below stays
  // in range.
  args.resize(3);
  const std::map<std::string, int> pages{{"first", 0},  {"license", 1}, {"path", 2},
                                         {"verify", 3}, {"install", 4}, {"done", 5}};
  // An unknown page name falls back to the first page.
  int page = pages.contains(args[0]) ? pages.at(args[0]) : 0;

  test::FakeRegistry registry;
  // Setup reads the program files folder from this value, so the fake registry is given one.
  registry.OpenKey(RootKey::LocalMachine, "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion", true)
      ->WriteString("ProgramFilesDir", "C:\\Program Files");
  // "update" plants an existing install path under the uninstall key, so the wizard finds an
  // earlier installation.
  if (args[2] == "update")
    registry.OpenKey(RootKey::LocalMachine, kUninstallKey, true)->WriteString(kPathToNeatrix, "C:\\Tools\\Neatrix\\");
  NoFiles files;
  // Only the install page, number 4, gets the slow first file.
  SlowPlatform platform(page == 4);
  setup::TfrmMain form({registry, files, files, platform, instance});
  // Swedish is chosen the way a user would choose it: tick the radio button, untick English, then
  // run its click handler.
  if (args[1] == "Swedish") {
    form.rbSVE->SetChecked(true);
    form.rbENG->SetChecked(false);
    form.rbSVEClick();
  }
  gui::SetMainForm(&form);
  form.Show();
  // Clicks Next once per page before the one asked for, but never more than four times, so "done"
  // gets the same four clicks as "install". On the first click "not agree" is ticked, and from the
  // second click on "agree" is ticked, so the license page lets the wizard pass.
  for (int i = 0; i < page && i < 4; ++i) {
    form.rbAgree->SetChecked(i > 0);
    form.rbNotAgree->SetChecked(i == 0);
    form.btnNextClick();
  }
  return gui::RunMessageLoop();
}
