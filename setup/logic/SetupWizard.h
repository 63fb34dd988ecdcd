#pragma once
// The setup wizard's pages and their flow, and the texts that depend on
// whether the program is installed or updated.
#include <string>
#include <string_view>
#include <vector>

#include "core/FileSystem.h"
#include "resources/StringIds.h"

namespace nx {

enum class WizardPage { First, License, Path, Verify, Install, Done };

struct UpdateTexts {
  Str caption, about, goOn, done, leave;
};
UpdateTexts TextsFor(bool isUpdate);

// The folder and each of its parents, outermost first, each ending in "\";
// the drive itself is left out.
std::vector<std::string> FolderLevels(std::string_view folder);

enum class FolderCheck { Invalid, CreateFailed, Ready };
// The folder page's test: a trailing "\" is added to the text; a folder that
// does not exist is created level by level. Invalid for an empty text and for
// anything but a folder below a drive's root (a relative name would land
// wherever the program was started).
FolderCheck PrepareFolder(std::string& folder, FileSystem& files);

enum class NextStep { ShowPage, AskAbort, Install };

class SetupWizard {
public:
  WizardPage Page() const { return page_; }
  // "Next >>>" on the shown page; on the folder page the caller has already
  // prepared the folder (PrepareFolder is Ready).
  NextStep Next(bool agreed);
  void Prior();
  // The installation has run.
  void Finish() { page_ = WizardPage::Done; }

  bool PriorEnabled() const;
  bool NextEnabled() const { return page_ < WizardPage::Install; }
  bool ExitVisible() const { return page_ < WizardPage::Install; }
  bool FinishVisible() const { return page_ == WizardPage::Done; }
  // Closing asks first until the installation has run.
  bool CloseAsks() const { return !FinishVisible(); }

private:
  WizardPage page_ = WizardPage::First;
};

}  // namespace nx
