/*
 * Moves a shortcut's settings between TShellLink and the ShellLinkFields that ShellLinks loads and
 * saves, and turns the window state into the stored show command and back. Read takes every field
 * from one Load and cuts each text to kShellLinkTextLimit. Write first fills an empty working
 * directory from the program file, then passes all the fields to one Save. Each of the two free
 * helpers builds a temporary TShellLink around a single call.
 */
#include "services/ShellLink.h"

#include "core/TextUtil.h"

namespace nx {
namespace {

constexpr int kShowNormal = 1, kShowMinimized = 6, kShowMaximized = 3;

std::string Cut(const std::string& text) {
  return CutToCharacters(text, kShellLinkTextLimit);
}

// Up to and including the last "\".
std::string FolderPart(std::string_view path) {
  size_t slash = path.rfind('\\');
  // The slash is kept, so "C:\Tools\app.exe" gives "C:\Tools\", and a path with no backslash gives
  // an empty folder.
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace

int ShowCommandOf(TWindowState state) {
  switch (state) {
    case TWindowState::wsMinimized:
      return kShowMinimized;
    case TWindowState::wsMaximized:
      return kShowMaximized;
    case TWindowState::wsNormal:
      break;
  }
  // wsNormal falls through to the normal show command, and so does any value outside the three
  // enumerators.
  return kShowNormal;
}

std::optional<TWindowState> WindowStateOf(int showCommand) {
  switch (showCommand) {
    case kShowNormal:
      return TWindowState::wsNormal;
    case kShowMinimized:
      return TWindowState::wsMinimized;
    case kShowMaximized:
      return TWindowState::wsMaximized;
    default:
      return std::nullopt;
  }
}

void TShellLink::Read(ShellLinks& links) {
  // A failed load gives default fields whose show command, 0, matches none of the three, so
  // WindowState below keeps the value it had.
  ShellLinkFields fields = links.Load(LinkFile).value_or(ShellLinkFields{.showCommand = 0});
  Arguments = Cut(fields.arguments);
  Description = Cut(fields.description);
  HotKey = fields.hotKey;
  IconFile = Cut(fields.iconFile);
  IconIndex = fields.iconIndex;
  ProgramFile = Cut(fields.target);
  WindowState = WindowStateOf(fields.showCommand).value_or(WindowState);
  WorkingDirectory = Cut(fields.workingDirectory);
}

bool TShellLink::Write(ShellLinks& links) {
  // The result is assigned to the member, so the filled-in folder stays in the object after the
  // save.
  if (WorkingDirectory.empty()) WorkingDirectory = FolderPart(ProgramFile);
  return links.Save(LinkFile, {.target = ProgramFile,
                               .arguments = Arguments,
                               .workingDirectory = WorkingDirectory,
                               .description = Description,
                               .iconFile = IconFile,
                               .iconIndex = IconIndex,
                               .hotKey = HotKey,
                               .showCommand = ShowCommandOf(WindowState)});
}

std::string GetShortcutTarget(ShellLinks& links, std::string_view linkFile) {
  TShellLink link{.LinkFile = std::string(linkFile)};
  link.Read(links);
  return link.ProgramFile;
}

bool WriteShortcutTarget(ShellLinks& links, std::string_view linkFile, std::string_view target) {
  TShellLink link{.LinkFile = std::string(linkFile), .ProgramFile = std::string(target)};
  return link.Write(links);
}

}  // namespace nx
