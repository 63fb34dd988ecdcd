#include "app/SessionForms.h"

namespace nx {

SessionForms::SessionForms() {
  frmConfirmDelete = std::make_unique<TfrmConfirmDelete>();
  frmInformation = std::make_unique<TfrmInformation>();
  frmDeleteFileDialog = std::make_unique<TfrmDeleteFileDialog>();
  frmMultiSelect = std::make_unique<TfrmMultiSelect>();
  try {
    frmViewer = std::make_unique<TfrmViewer>();
  } catch (...) {
    // The program runs on without its viewer.
  }
}

}  // namespace nx
