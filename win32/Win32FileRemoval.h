#pragma once
#include <windows.h>

#include "core/FileRemoval.h"

namespace nx {

class Win32FileRemoval : public FileRemoval {
public:
  std::optional<std::uint32_t> Attributes(std::string_view path) override;
  bool SetAttributes(std::string_view path, std::uint32_t attributes) override;
  bool RemoveFile(std::string_view path) override;
  bool RenameFile(std::string_view from, std::string_view to) override;
  bool RemoveFolder(std::string_view path) override;
  // Recycle or nothing: a file the bin cannot take stays where it is.
  bool MoveToRecycleBin(std::string_view path) override;
  std::string LastErrorText() override;

private:
  // Why the latest move to the bin was refused, when it was the program that
  // refused and not the system.
  std::string refusal_;
};

// The shell's delete with undo. Where the bin cannot take a file, the shell
// deletes it for good and still reports success.
//
// The shell's delete with undo, without questions and without a progress
// window; the shell may still report an error itself. No owner window.
bool MoveToRecycleBin(std::string_view path);

// Empties the recycle bins of all drives without asking. SHEmptyRecycleBinA
// is looked up at run time; when the shell lacks it nothing happens.
void EmptyRecycleBin(HWND owner);

}  // namespace nx
