#pragma once
// The Installed programs section: the programs registered for uninstallation,
// their own uninstallers, and their registrations.
#include <string_view>

#include "cleaners/RegistrySectionTools.h"
#include "core/ProgramRunner.h"
#include "services/RegistryEditor.h"

namespace nx {

inline constexpr std::string_view kUninstallKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

struct InstalledProgramTools {
  RegistrySectionTools& registry;
  const RegistryEditor& editor;  // key backups
  ProgramRunner& starter;        // uninstallers
};

void ProgramScan(SectionHost& host, InstalledProgramTools& tools);
void ProgramUninstall(SectionHost& host, InstalledProgramTools& tools);
void ProgramRemoveReference(SectionHost& host, InstalledProgramTools& tools);
void ProgramChangeUninstallString(SectionHost& host, InstalledProgramTools& tools);

// Uninstall (button 1), Remove reference (button 2), Scan (button 4) and
// "Change..."; the tools must outlive the section.
SectionOperations InstalledProgramOperations(InstalledProgramTools& tools);

}  // namespace nx
