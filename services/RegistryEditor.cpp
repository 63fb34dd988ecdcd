/*
 * Drives the platform's registry editor. ExportKeyBackup runs it with "/e" to export a key.
 * OpenRegistryFromPath first stores the key as the editor's "LastKey" setting and then starts the
 * editor.
 */
#include "services/RegistryEditor.h"

#include "services/RegistryFunctions.h"

namespace nx {
namespace {

constexpr std::string_view kComputerNode = "\\CLSID\\{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
constexpr std::string_view kEditorSettings = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";

std::string EditorPath(const RegistryEditor& editor) {
  return editor.windowsDir + "\\regedit.exe";
}

}  // namespace

void ExportKeyBackup(const RegistryEditor& editor, const std::string& file, std::string_view rootName,
                     std::string_view keyPath) {
  const std::string program = EditorPath(editor);
  // Quoted, for names with blanks; without its last "\", which would escape
  // the closing quote.
  std::string key(rootName);
  // With an empty trimmed path, only the root name is exported, with no "\" after it.
  if (std::string_view path = TrimKeyPath(keyPath); !path.empty()) key.append(1, '\\').append(path);
  const std::string arguments = "/e \"" + file + "\" \"" + key + "\"";
  // The exit result is not used; the debug notice comes once the editor has ended.
  editor.runner.RunAndWait(program, arguments);
  if (editor.debugNotice) editor.debugNotice(program + " " + arguments);
}

void OpenRegistryEditorAt(Registry& registry, std::string_view rootName, std::string_view keyPath) {
  RegistryData computer = ReadValue(registry, RootKey::ClassesRoot, kComputerNode, "");
  const std::string* name = std::get_if<std::string>(&computer);
  // A missing, non-text or empty name leaves "LastKey" as it was.
  if (!name || name->empty()) return;
  // Create and overwrite are both set, so a missing key or value is made. keyPath begins with "\",
  // so root HKEY_CURRENT_USER and path \Software give name\HKEY_CURRENT_USER\Software.
  WriteTextValue(registry, RootKey::CurrentUser, kEditorSettings, "LastKey",
                 *name + "\\" + std::string(rootName) + std::string(keyPath), true, true);
}

void OpenRegistryFromPath(const RegistryEditor& editor, Registry& registry, std::string_view pathText) {
  RegistryPathParts parts = SplitRegistryPath(pathText);
  OpenRegistryEditorAt(registry, parts.rootName, parts.keyPath);
  editor.runner.RunAndWait(EditorPath(editor), "");
}

}  // namespace nx
