#pragma once
// Where Windows finds what it starts at logon, as the Autostart section reads
// it, and where the section keeps deactivated entries.
#include <optional>
#include <string>
#include <string_view>

#include "core/Registry.h"
#include "core/Texts.h"

namespace nx {

inline constexpr int kAutostartLive = 14, kAutostartDeactivated = 16;

// A Run key and the holding key under the program's settings that keeps the
// entries deactivated from it (one text value per entry, as in the Run key).
struct AutostartSource {
  Str kind;  // the "Type" column
  RootKey root;
  std::string_view liveKey;
  std::string_view holdingKey;  // under HKEY_CURRENT_USER
};

// In scan order.
inline constexpr AutostartSource kAutostartSources[] = {
    {Str::KindRunMachine, RootKey::LocalMachine, "\\Software\\Microsoft\\Windows\\Currentversion\\Run",
     "\\Software\\Neatrix\\Settings\\A1"},
    {Str::KindRunServicesMachine, RootKey::LocalMachine,
     "\\Software\\Microsoft\\Windows\\Currentversion\\RunServices", "\\Software\\Neatrix\\Settings\\A2"},
    {Str::KindRunUser, RootKey::CurrentUser, "\\Software\\Microsoft\\Windows\\Currentversion\\Run",
     "\\Software\\Neatrix\\Settings\\A3"},
};
// The source whose kind text this is; nullopt for "Start menu" and anything
// else.
std::optional<AutostartSource> SourceOfKind(std::string_view kind);

// The value under HKEY_CURRENT_USER that names the Startup folder of the
// start menu.
inline constexpr std::string_view kShellFoldersKey =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell folders\\";
inline constexpr std::string_view kStartupValue = "Startup";

}  // namespace nx
