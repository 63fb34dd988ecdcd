#pragma once
// TfrmViewer: a small tool window over the main window that shows the file a
// Cache row names, and follows the selection while it is open.
#include <memory>
#include <string>

#include "wingui/DialogForm.h"
#include "wingui/FileView.h"

namespace nx {

class TfrmViewer : public gui::DialogForm {
public:
  TfrmViewer();

  // "View...": placed over the main window's lower left corner, showing the
  // row, without taking the keyboard from the main window.
  void ShowBeside(HWND main, const std::string& rowText);
  // A picture or a text when the row names one; empty otherwise.
  void ShowRow(const std::string& rowText);

  std::unique_ptr<gui::FileView> wbView;

protected:
  std::optional<LRESULT> HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace nx
