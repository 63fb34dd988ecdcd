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

// In scan order. The machine's keys that 32-bit programs see lie under
// WOW6432Node, which only 64-bit Windows has; RunOnce entries run once at
// the next logon.
inline constexpr AutostartSource kAutostartSources[] = {
    {Str::KindRunMachine, RootKey::LocalMachine, "\\Software\\Microsoft\\Windows\\Currentversion\\Run",
     "\\Software\\Neatrix\\Settings\\A1"},
    {Str::KindRunServicesMachine, RootKey::LocalMachine,
     "\\Software\\Microsoft\\Windows\\Currentversion\\RunServices", "\\Software\\Neatrix\\Settings\\A2"},
    {Str::KindRunUser, RootKey::CurrentUser, "\\Software\\Microsoft\\Windows\\Currentversion\\Run",
     "\\Software\\Neatrix\\Settings\\A3"},
    {Str::KindRunMachine32, RootKey::LocalMachine,
     "\\Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Run", "\\Software\\Neatrix\\Settings\\A4"},
    {Str::KindRunOnceMachine, RootKey::LocalMachine, "\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
     "\\Software\\Neatrix\\Settings\\A5"},
    {Str::KindRunOnceMachine32, RootKey::LocalMachine,
     "\\Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
     "\\Software\\Neatrix\\Settings\\A6"},
    {Str::KindRunOnceUser, RootKey::CurrentUser, "\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
     "\\Software\\Neatrix\\Settings\\A7"},
};
// The source whose kind text this is; nullopt for the Startup folders and
// anything else.
std::optional<AutostartSource> SourceOfKind(std::string_view kind);

// The key whose values name the shell's folders, under either root.
inline constexpr std::string_view kShellFoldersKey =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell folders\\";
inline constexpr std::string_view kStartupValue = "Startup";

// A Startup folder of the start menu, whose shortcuts Windows starts at logon:
// the user's own and the one of all users.
struct StartupFolderSource {
  Str kind;  // the "Type" column
  RootKey root;
  std::string_view value;  // under kShellFoldersKey
};
inline constexpr StartupFolderSource kStartupFolders[] = {
    {Str::KindStartMenu, RootKey::CurrentUser, kStartupValue},
    {Str::KindStartMenuAllUsers, RootKey::LocalMachine, "Common Startup"},
};
std::optional<StartupFolderSource> StartupFolderOfKind(std::string_view kind);

}  // namespace nx
