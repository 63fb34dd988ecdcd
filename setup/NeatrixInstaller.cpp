// Entry of NeatrixInstaller.exe: the wizard, or with "/SILENT" the same
// installation without it. Exit code 0 when everything was installed.
#include <windows.h>

#include <commctrl.h>

#include "setup/SetupPlatform.h"
#include "setup/logic/SetupArguments.h"
#include "setup/uMain.h"
#include "win32/CommandLine.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32Registry.h"
#include "win32/Win32ShellLinks.h"
#include "wingui/Application.h"

namespace {

// The exit codes of the program: 0 when everything was installed, 1 when something was left out, 2
// when the folder could not be prepared, and kBadArguments when the command line does not parse.
enum ExitCode { kInstalled = 0, kIncomplete = 1, kNoFolder = 2, kBadArguments = 87 };

// An update goes into the folder of the earlier installation, whatever /DIR says.
int InstallSilently(const nx::SetupArguments& arguments, nx::setup::SetupContext context) {
  std::string folder;
  // IsUpdate has already put the registered folder into folder; only a fresh installation uses
  // /DIR, or the proposed folder when /DIR is empty.
  if (!nx::IsUpdate(context.registry, &folder))
    folder = arguments.folder.empty() ? nx::ProposedFolder(context.registry) : arguments.folder;
  // Ends before anything is written; an empty proposed folder is also left to PrepareFolder to
  // reject.
  if (nx::PrepareFolder(folder, context.files) != nx::FolderCheck::Ready) return kNoFolder;
  nx::Installation installation(context.platform, context.files, context.registry, context.links);
  nx::InstallChoices choices{folder, arguments.language, arguments.createShortcut};
  // The step report does nothing because no window shows it; a program that was installed but is
  // incomplete still exits with 1.
  return installation.RunInstallation(choices, [](nx::Str) {}).complete ? kInstalled : kIncomplete;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  std::optional<nx::SetupArguments> arguments = nx::ParseSetupArguments(nx::CommandLineArguments());
  // A command line that does not parse stops the program before the registry or any window is
  // touched.
  if (!arguments) return kBadArguments;
  nx::Win32Registry registry;
  nx::Win32FileSystem files;
  nx::Win32ShellLinks links;
  nx::setup::Win32SetupPlatform platform(instance);
  nx::setup::SetupContext context{registry, files, links, platform, instance};
  // A silent run never registers the common controls and never creates a window.
  if (arguments->silent) return InstallSilently(*arguments, context);

  // The common control classes have to be registered before the wizard form creates its controls.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  nx::setup::TfrmMain form(context);
  nx::gui::SetMainForm(&form);
  form.Show();
  // The program's exit code is whatever the message loop returns when the main form ends it.
  return nx::gui::RunMessageLoop();
}
