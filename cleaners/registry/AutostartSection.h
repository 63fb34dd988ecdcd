#pragma once
// The Autostart section: what Windows starts at logon from the Run keys and
// the start menu's Startup folder, and the entries the section deactivated.
#include "cleaners/FileSectionTools.h"
#include "cleaners/RegistrySectionTools.h"
#include "core/ShellLink.h"

namespace nx {

struct AutostartTools {
  RegistrySectionTools& registry;
  FileSectionTools& file;  // the Startup folder's shortcuts
  ShellLinks& links;
};

void AutostartScan(SectionHost& host, AutostartTools& tools);
void AutostartDelete(SectionHost& host, AutostartTools& tools);
// "Change...": the selected live Run entry gets the command line the user
// enters.
void AutostartChange(SectionHost& host, AutostartTools& tools);

// Delete (button 3), Scan (button 4), "Change...", "Activate" and
// "Deactivate"; the tools must outlive the section.
SectionOperations AutostartOperations(AutostartTools& tools);

}  // namespace nx
