#pragma once
// Shortcut files as the sections see them: every setting of a ".lnk" file,
// read without resolving the target, so a target that is gone reads as it
// was stored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/ShellLink.h"

namespace nx {

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// The show command a shortcut stores for a window state (1 normal, 6
// minimized, 3 maximized), and back; nullopt for any other show command.
int ShowCommandOf(TWindowState state);
std::optional<TWindowState> WindowStateOf(int showCommand);

// Texts read are cut at 255 characters.
inline constexpr size_t kShellLinkTextLimit = 255;

struct TShellLink {
  std::string LinkFile{}, ProgramFile{}, Arguments{}, WorkingDirectory{}, Description{}, IconFile{};
  int IconIndex = 0;
  std::uint16_t HotKey = 0;
  TWindowState WindowState = TWindowState::wsNormal;

  // A file that is not a shortcut reads as one with empty settings; a show
  // command outside the three leaves WindowState as it was.
  void Read(ShellLinks& links);
  // An empty WorkingDirectory becomes the folder of ProgramFile first. False
  // when the file could not be written; an old file then stays.
  bool Write(ShellLinks& links);
};

// The stored target; empty when the file is no shortcut or the target is not
// a file-system path.
std::string GetShortcutTarget(ShellLinks& links, std::string_view linkFile);
// A fresh shortcut to target: every other setting takes its default, the
// working directory being the folder of the target.
bool WriteShortcutTarget(ShellLinks& links, std::string_view linkFile, std::string_view target);

}  // namespace nx
