/*
 * Fills the Installed programs section from the uninstall places and acts on its selected row.
 * ProgramScan reads each subkey's values and skips entries with no display name or uninstall
 * string, or hidden by the system flags. It appends the name, the command, the place and the full
 * key path to four parallel ip columns. Uninstall runs column 1 of the row. Remove reference and
 * Change both find their key through the row's data, which holds the root name and key path the
 * scan wrote.
 */
#include "cleaners/files/InstalledProgramSection.h"

#include <optional>

#include "core/TextUtil.h"
#include "core/Texts.h"
#include "sections/Sections.h"
#include "services/KeyBackup.h"
#include "services/RegistryFunctions.h"

namespace nx {
namespace {

constexpr std::string_view kDisplayName = "DisplayName";
constexpr std::string_view kUninstallString = "UninstallString";
constexpr std::string_view kSystemComponent = "SystemComponent";
constexpr std::string_view kParentKeyName = "ParentKeyName";

// Installers write their command lines as expandable text as often as plain;
// both read as the text they hold, a number as its decimal text.
std::optional<std::string> ValueText(const std::vector<RegistryValue>& values, std::string_view name) {
  for (const RegistryValue& value : values) {
    // The first value whose name matches, ignoring ASCII case, decides the result. A matching
    // value of any other type yields an empty string, not nullopt, so the value still counts as
    // present.
    if (!EqualsIgnoreCaseAscii(value.name, name)) continue;
    if (value.type == ValueType::Text || value.type == ValueType::ExpandableText) return value.text;
    if (value.type == ValueType::Integer) return std::to_string(value.integer);
    return std::string();
  }
  return std::nullopt;
}

// What Windows' own program list leaves out as well: parts of Windows and
// updates of another entry.
bool HiddenBySystem(const std::vector<RegistryValue>& values) {
  // A DWORD 1 and the text "1" both read as "1" here. A ParentKeyName hides the entry only when
  // its text is not empty.
  return ValueText(values, kSystemComponent) == "1" || !ValueText(values, kParentKeyName).value_or("").empty();
}

// The entry's own key, as the scan recorded it with the row; several
// entries may share one uninstall command.
struct EntryKey {
  RootKey root;
  std::string path;
};
std::optional<EntryKey> KeyOfRow(const ResultRow& row) {
  const RegistryPathParts parts = SplitRegistryPath(row.data);
  const std::optional<RootKey> root = RootKeyFromName(parts.rootName);
  // Without a known root name, or with a key path that trims to empty, no key is returned, so the
  // actions never act on a bare root.
  if (!root || TrimKeyPath(parts.keyPath).empty()) return std::nullopt;
  return EntryKey{*root, parts.keyPath};
}

bool Ask(SectionHost& host, Str caption, Str question) {
  // Only the answer 1, the Yes button, counts as consent.
  return host.ShowMsg(Text(caption), Text(question), Text(Str::DialogYes), Text(Str::DialogNo), true, true) == 1;
}

// The selected row, or the notice that there is none.
std::optional<ResultRow> Selected(SectionHost& host) {
  const ResultRows rows = host.Rows();
  // The index refers to this snapshot of the rows, which is also what gets returned.
  std::optional<size_t> selected = host.SelectedIn(rows);
  if (!selected) {
    host.ShowNotice(Text(Str::NothingSelected));
    return std::nullopt;
  }
  return rows[*selected];
}

}  // namespace

void ProgramScan(SectionHost& host, InstalledProgramTools& tools) {
  const AppSettings& settings = host.Settings();
  const std::string noun = Text(Str::NounInstalledPrograms);
  if (settings.LoggScans) host.WriteLog(FormatText(Text(Str::ScanStarted), {noun}));
  host.SetStatus(0, FormatText(Text(Str::SearchingFor), {noun}));
  InstalledProgramResults& ip = host.Results().ip;
  ip = {};
  Registry& registry = tools.registry.registry;
  for (const UninstallPlace& place : kUninstallPlaces) {
    for (const std::string& subkey : ListSubkeys(registry, place.root, place.key)) {
      // place.key begins with "\", so keyPath reads like "\SOFTWARE\...\Uninstall\Foo". Prefixed
      // with the root's name, it is the row data that KeyOfRow splits later.
      const std::string keyPath = std::string(place.key) + "\\" + subkey;
      auto key = registry.OpenKeyForReading(place.root, keyPath);
      // A key that cannot be opened has no values, so it fails the checks below and is skipped.
      const std::vector<RegistryValue> values = key ? key->Values() : std::vector<RegistryValue>{};
      std::optional<std::string> name = ValueText(values, kDisplayName);
      std::optional<std::string> uninstall = ValueText(values, kUninstallString);
      if (!name || !uninstall || HiddenBySystem(values)) continue;
      ip.names.push_back(std::move(*name));
      ip.uninstallStrings.push_back(std::move(*uninstall));
      ip.places.push_back(Text(place.place));
      ip.keys.push_back(RootKeyName(place.root) + keyPath);
    }
  }
  host.ShowSection(SectionCode::IP);
  if (settings.LoggScans) {
    host.WriteLog(FormatText(Text(Str::ScanFinished), {noun}));
    host.WriteLog(std::to_string(ip.names.size()) + " " + noun + " " + Text(Str::WereFound));
  }
}

void ProgramUninstall(SectionHost& host, InstalledProgramTools& tools) {
  std::optional<ResultRow> row = Selected(host);
  if (!row || !Ask(host, Str::UninstallCaption, Str::UninstallQuestion)) return;
  host.ShowNotice(Text(Str::UninstallStarting));
  // The window is minimized before the command starts so that the uninstaller is seen. On success
  // it stays minimized.
  host.Minimize();
  // Column 1 holds the uninstall command the scan read.
  const std::string command = ColumnText(*row, 1);
  if (tools.starter.Start(command)) return;
  host.Restore();
  host.ShowNotice(FormatText(Text(Str::UninstallFailed), {command}));
}

void ProgramRemoveReference(SectionHost& host, InstalledProgramTools& tools) {
  std::optional<ResultRow> row = Selected(host);
  if (!row || !Ask(host, Str::RemoveReferenceCaption, Str::RemoveReferenceQuestion)) return;
  Registry& registry = tools.registry.registry;
  std::optional<EntryKey> key = KeyOfRow(*row);
  if (!key || !KeyExists(registry, key->root, key->path)) return host.ShowNotice(Text(Str::ReferenceNotFound));
  const AppSettings& settings = host.Settings();
  if (settings.Backup &&
      !BackUpKeyTree(tools.editor, tools.registry.files, settings.BackupDir, RootKeyName(key->root), key->path))
    return host.ShowNotice(Text(Str::ReferenceNotBackedUp));
  // Only a key that is really gone was removed.
  if (!registry.DeleteKeyTree(key->root, key->path) || KeyExists(registry, key->root, key->path)) {
    // The row's data, the full key path, is logged.
    host.WriteLog(FormatText(Text(Str::LogDeleteFailed), {row->data}));
    return host.ShowNotice(Text(Str::ReferenceNotDeleted));
  }
  host.ShowNotice(Text(Str::ReferenceDeleted) + "\r\n" + Text(Str::NewScanFollows));
  host.WriteLog(FormatText(Text(Str::LogReferenceDeleted), {row->caption}));
  // A fresh scan rebuilds all four columns, so the removed entry's row disappears.
  ProgramScan(host, tools);
}

void ProgramChangeUninstallString(SectionHost& host, InstalledProgramTools& tools) {
  host.ChangeSelectedText(SectionCode::IP, 1, [&tools](const ResultRow& row, const std::string& uninstall) {
    std::optional<EntryKey> key = KeyOfRow(row);
    // A row whose key cannot be found reports failure without writing anything.
    return key &&
           WriteTextValue(tools.registry.registry, key->root, key->path, kUninstallString, uninstall, false, true);
  });
}

SectionOperations InstalledProgramOperations(InstalledProgramTools& tools) {
  SectionOperations operations;
  operations.actions[0] = [&tools](SectionHost& host) { ProgramUninstall(host, tools); };
  operations.actions[1] = [&tools](SectionHost& host) { ProgramRemoveReference(host, tools); };
  operations.actions[3] = [&tools](SectionHost& host) { ProgramScan(host, tools); };
  operations.change = [&tools](SectionHost& host) { ProgramChangeUninstallString(host, tools); };
  return operations;
}

}  // namespace nx
