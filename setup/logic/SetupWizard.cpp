/*
 * Logic behind the setup wizard without any window code. It picks the install or update texts,
 * splits the install folder into levels and creates the missing ones, and keeps SetupWizard's
 * current page, which the form queries for each button's state after every move.
 */
#include "setup/logic/SetupWizard.h"

#include "core/TextUtil.h"
#include "setup/logic/InstalledFiles.h"

namespace nx {

UpdateTexts TextsFor(bool isUpdate) {
  if (isUpdate)
    return {Str::SetupCaptionUpdate, Str::SetupAboutUpdate, Str::SetupGoOnUpdate, Str::SetupDoneUpdate,
            Str::SetupLeaveUpdate};
  return {Str::SetupCaptionInstall, Str::SetupAboutInstall, Str::SetupGoOnInstall, Str::SetupDoneInstall,
          Str::SetupLeaveInstall};
}

// For "C:\Neatrix\Sub\" the separators give "C:" (skipped, a drive), "C:\Neatrix\" and
// "C:\Neatrix\Sub\". A doubled "\" yields a level ending in "\", which is skipped. Text after the
// last "\" is not a level.
std::vector<std::string> FolderLevels(std::string_view folder) {
  std::vector<std::string> levels;
  for (size_t end = folder.find('\\'); end != std::string_view::npos; end = folder.find('\\', end + 1)) {
    std::string_view level = folder.substr(0, end);
    if (level.empty() || level.ends_with(':') || level.ends_with('\\')) continue;
    levels.push_back(std::string(level) + "\\");
  }
  return levels;
}

FolderCheck PrepareFolder(std::string& folder, FileSystem& files) {
  if (folder.empty()) return FolderCheck::Invalid;
  // The text is changed in place so the caller can show the normalized folder. The "\" must be
  // added first because ValidInstallFolder demands it.
  folder = WithTrailingBackslash(folder);
  if (!ValidInstallFolder(folder)) return FolderCheck::Invalid;
  for (const std::string& level : FolderLevels(folder)) {
    // The file system is asked about the level without its trailing "\".
    std::string path = level.substr(0, level.size() - 1);
    // Stops at the first level that cannot be made; levels created before it stay.
    if (!files.DirectoryExists(path) && !files.MakeDirectory(path)) return FolderCheck::CreateFailed;
  }
  return FolderCheck::Ready;
}

// On License without agreement the page stays put and the caller asks whether to abort. On Verify
// the page moves to Install and the caller runs the installation. On Install and Done nothing
// changes.
NextStep SetupWizard::Next(bool agreed) {
  switch (page_) {
    case WizardPage::License:
      if (!agreed) return NextStep::AskAbort;
      page_ = WizardPage::Path;
      return NextStep::ShowPage;
    case WizardPage::Verify:
      page_ = WizardPage::Install;
      return NextStep::Install;
    case WizardPage::First:
    case WizardPage::Path:
      // Relies on the enum order First, License, Path, Verify to step to the following page.
      page_ = static_cast<WizardPage>(static_cast<int>(page_) + 1);
      return NextStep::ShowPage;
    case WizardPage::Install:
    case WizardPage::Done:
      break;
  }
  return NextStep::ShowPage;
}

void SetupWizard::Prior() {
  if (PriorEnabled()) page_ = static_cast<WizardPage>(static_cast<int>(page_) - 1);
}

bool SetupWizard::PriorEnabled() const {
  // Going back works only on License, Path and Verify: not on the first page, and never once
  // installation has begun.
  return page_ > WizardPage::First && page_ < WizardPage::Install;
}

}  // namespace nx
