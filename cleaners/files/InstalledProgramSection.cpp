#include "cleaners/files/InstalledProgramSection.h"

#include <optional>

#include "core/TextUtil.h"
#include "core/Texts.h"
#include "sections/Sections.h"
#include "services/KeyBackup.h"
#include "services/RegistryFunctions.h"

namespace nx {
namespace {

constexpr RootKey kRoot = RootKey::LocalMachine;
constexpr std::string_view kDisplayName = "DisplayName";
constexpr std::string_view kUninstallString = "UninstallString";

// Installers write their command lines as expandable text as often as plain;
// both read as the text they hold, a number as its decimal text.
std::optional<std::string> ValueText(const std::vector<RegistryValue>& values, std::string_view name) {
  for (const RegistryValue& value : values) {
    if (!EqualsIgnoreCaseAscii(value.name, name)) continue;
    if (value.type == ValueType::Text || value.type == ValueType::ExpandableText) return value.text;
    if (value.type == ValueType::Integer) return std::to_string(value.integer);
    return std::string();
  }
  return std::nullopt;
}

std::vector<RegistryValue> SubkeyValues(Registry& registry, const std::string& subkey) {
  auto key = registry.OpenKeyForReading(kRoot, std::string(kUninstallKey) + "\\" + subkey);
  return key ? key->Values() : std::vector<RegistryValue>{};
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
  if (!root || TrimKeyPath(parts.keyPath).empty()) return std::nullopt;
  return EntryKey{*root, parts.keyPath};
}

bool Ask(SectionHost& host, Str caption, Str question) {
  return host.ShowMsg(Text(caption), Text(question), Text(Str::DialogYes), Text(Str::DialogNo), true, true) == 1;
}

// The selected row, or the notice that there is none.
std::optional<ResultRow> Selected(SectionHost& host) {
  const ResultRows rows = host.Rows();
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
  for (const std::string& subkey : ListSubkeys(registry, kRoot, kUninstallKey)) {
    const std::vector<RegistryValue> values = SubkeyValues(registry, subkey);
    std::optional<std::string> name = ValueText(values, kDisplayName);
    std::optional<std::string> uninstall = ValueText(values, kUninstallString);
    if (!name || !uninstall) continue;
    ip.names.push_back(std::move(*name));
    ip.uninstallStrings.push_back(std::move(*uninstall));
    ip.keys.push_back(RootKeyName(kRoot) + std::string(kUninstallKey) + "\\" + subkey);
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
  host.Minimize();
  if (!tools.starter.Start(ColumnText(*row, 1))) host.ShowNotice(Text(Str::UninstallFailed));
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
    host.WriteLog(FormatText(Text(Str::LogDeleteFailed), {row->data}));
    return host.ShowNotice(Text(Str::ReferenceNotDeleted));
  }
  host.ShowNotice(Text(Str::ReferenceDeleted) + "\r\n" + Text(Str::NewScanFollows));
  host.WriteLog(FormatText(Text(Str::LogReferenceDeleted), {row->caption}));
  ProgramScan(host, tools);
}

void ProgramChangeUninstallString(SectionHost& host, InstalledProgramTools& tools) {
  host.ChangeSelectedText(SectionCode::IP, 1, [&tools](const ResultRow& row, const std::string& uninstall) {
    std::optional<EntryKey> key = KeyOfRow(row);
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
