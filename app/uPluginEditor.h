#pragma once
// TfrmPluginEditor: browses the plugin files, loads one into the fields,
// makes a new one, dry-runs it and saves it.
#include <memory>
#include <string>
#include <vector>

#include "app/uInfo.h"
#include "plugins/PluginFields.h"
#include "plugins/PluginRunner.h"
#include "wingui/ComboBox.h"
#include "wingui/DialogForm.h"
#include "wingui/Edit.h"
#include "wingui/ListBox.h"
#include "wingui/ToolTip.h"
#include "wingui/WhatsThis.h"

namespace nx {

class TfrmPluginEditor : public gui::DialogForm {
public:
  // The tools and the information window must outlive the editor; host
  // answers Test's questions and the save dialog.
  TfrmPluginEditor(SectionHost& host, PluginTools& tools, std::string pluginFolder, TfrmInformation& information);

  std::unique_ptr<gui::Label> Label1, Label2, Label3, Label4, lblTypeOfType, Label6, lblAction;
  std::unique_ptr<gui::ListBox> clbPlugins;
  std::unique_ptr<gui::Edit> edPluginName, edPluginDesc, edPluginKey, edPluginValues;
  std::unique_ptr<gui::ComboBox> cbPluginType, cbPluginAction;
  std::unique_ptr<gui::Button> btnClear, btnTest, btnSave, btnClose;

  // The file each list entry was read from, by entry.
  const std::vector<std::string>& PluginFiles() const { return files_; }
  // The entry loaded into the fields; -1 while they hold a new plugin.
  int CurrentPlugin() const { return current_; }
  const std::string& HelpTopic() const { return whatsThis_.Topic(); }
  PluginFields Fields() const;

  void btnClearClick();
  void clbPluginsClick();
  void clbPluginsDblClick();
  void cbPluginTypeChange();
  void btnTestClick();
  void btnSaveClick();
  // F1 shows the help of the current topic.
  bool FormKeyDown(int key, bool ctrl, bool shift, bool alt) override;

private:
  void CreateControls();
  void BindHelpTopics();
  void FillList();
  void ShowFields(const PluginFields& fields);
  void FormShow() override;

  SectionHost& host_;
  PluginTools& tools_;
  std::string pluginFolder_;
  std::vector<std::string> files_;
  int current_ = -1;
  std::unique_ptr<gui::ToolTip> tips_;
  // After the controls, so that it lets go of them before they go.
  gui::WhatsThis whatsThis_;
};

}  // namespace nx
