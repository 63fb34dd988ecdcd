/*
 * Declares the setup wizard window and the services it works through. SetupContext gathers
 * references to the registry, file system, shell links and platform, plus the module that holds
 * the texts. The window keeps two language tables, the chosen language, and a SetupWizard that
 * decides which page is current. Button and radio handlers are the entry points; the Exit and
 * Finish buttons both just call Close, so FormClose sees either of them.
 */
#pragma once
// TfrmMain of the setup program: the wizard window. Its flow is SetupWizard's;
// the window shows the pages and asks the questions.
#include <windows.h>

#include <memory>

#include "core/FileSystem.h"
#include "core/Registry.h"
#include "core/ShellLink.h"
#include "setup/logic/Installation.h"
#include "setup/logic/SetupWizard.h"
#include "win32/LanguageTable.h"
#include "wingui/CheckableButton.h"
#include "wingui/DialogForm.h"
#include "wingui/Edit.h"
#include "wingui/Memo.h"
#include "wingui/PaintBox.h"

namespace nx::setup {

// Holds references, so the registry, files, links and platform objects must outlive the context
// and the copy TfrmMain keeps in context_.
struct SetupContext {
  Registry& registry;
  FileSystem& files;
  ShellLinks& links;
  SetupPlatform& platform;
  HMODULE texts;  // the module with both string tables
};

class TfrmMain : public gui::DialogForm {
public:
  explicit TfrmMain(SetupContext context);

  // The page comes from wizard_, so the window keeps no page number of its own that could drift
  // from the wizard's.
  WizardPage Page() const { return wizard_.Page(); }
  const TextSource& Texts() const;

  void btnNextClick();
  void btnPriorClick();
  void btnExitClick() { Close(); }
  void btnFinishClick() { Close(); }
  void CorelButton1Click();
  void rbENGClick() { SetEnglishTexts(); }
  void rbSVEClick() { SetSwedishTexts(); }
  void SetEnglishTexts();
  void SetSwedishTexts();

  std::unique_ptr<gui::PaintBox> imgStrip;
  // One panel for each of the six wizard pages.
  std::unique_ptr<gui::Panel> pnlPages[6];
  std::unique_ptr<gui::Label> Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10, Label11,
      Label12, Label13, Label14, Label16;
  std::unique_ptr<gui::RadioButton> rbENG, rbSVE, rbAgree, rbNotAgree;
  std::unique_ptr<gui::Memo> reLicense;
  std::unique_ptr<gui::Edit> edInstallFolder;
  std::unique_ptr<gui::Button> CorelButton1, btnPrior, btnNext, btnExit, btnFinish;
  std::unique_ptr<gui::CheckBox> cbCreateShortcut;

private:
  bool FormClose() override;
  void ApplyTexts();
  void ShowPage();
  void Inform(Str message);
  bool Ask(Str question);
  void RunInstallation();

  // A copy of the constructor's argument; copying it copies the references, not the services.
  SetupContext context_;
  LanguageTable english_, swedish_;
  SetupLanguage language_ = SetupLanguage::English;
  SetupWizard wizard_;
  bool isUpdate_ = false;
  // Starts true, unlike isUpdate_.
  bool installed_ = true;
};

}  // namespace nx::setup
