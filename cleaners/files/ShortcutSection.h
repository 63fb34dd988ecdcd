#pragma once
// The Shortcuts section: shortcut files on the chosen drives whose target is
// gone, their deletion, and pointing one at another target.
#include "cleaners/FileSectionTools.h"
#include "core/ShellLink.h"

namespace nx {

// The invalid-shortcut test: a target on the first floppy ("A:\", with case)
// or holding "%SystemRoot%" (with case) is never checked; otherwise the
// target must be an existing file or folder. An empty target is invalid. A
// target of the full 255 characters a read keeps may have been cut, so its
// absence proves nothing and it counts as valid.
bool IsInvalidShortcutTarget(FileSystem& files, std::string_view target);

void ShortcutScan(SectionHost& host, FileSectionTools& tools, ShellLinks& links);
// The same scan split at its walk.
std::unique_ptr<DriveScan> ShortcutDriveScanOf(SectionHost& host, FileSectionTools& tools, ShellLinks& links);
void ShortcutDelete(SectionHost& host, FileSectionTools& tools);
// "Change...": the selected row's shortcut rewritten to the target the user
// enters, then its target read back into the row.
void ShortcutChangeTarget(SectionHost& host, ShellLinks& links);

// Delete (button 3), Scan (button 4) and "Change..."; the tools must outlive
// the section.
SectionOperations ShortcutOperations(FileSectionTools& tools, ShellLinks& links);

}  // namespace nx
