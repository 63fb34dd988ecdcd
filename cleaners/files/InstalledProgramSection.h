#pragma once
// The Installed programs section: the programs registered for uninstallation,
// their own uninstallers, and their registrations.
#include <string_view>

#include "cleaners/RegistrySectionTools.h"
#include "core/ProgramRunner.h"
#include "core/Registry.h"
#include "core/Texts.h"
#include "services/RegistryEditor.h"

namespace nx {

inline constexpr std::string_view kUninstallKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// Where programs register for uninstallation, in scan order: the machine's
// key as a 64-bit program sees it, the machine's key that 32-bit programs
// see (it is there only on 64-bit Windows), and the user's own.
struct UninstallPlace {
  Str place;  // the "Place" column
  RootKey root;
  std::string_view key;
};
inline constexpr UninstallPlace kUninstallPlaces[] = {
    {Str::PlaceMachine, RootKey::LocalMachine, kUninstallKey},
    {Str::PlaceMachine32, RootKey::LocalMachine,
     "\\SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall"},
    {Str::PlaceUser, RootKey::CurrentUser, kUninstallKey},
};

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
