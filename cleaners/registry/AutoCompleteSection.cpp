/*
 * Lists and deletes the web-form field names kept for auto-complete, and previews one as a small
 * page. On "WINNT4", "WIN2K" and "WINXP" the registry work goes through the service program. It is
 * installed, given its job in "DoWhat", started, awaited through the handshake flags and then
 * uninstalled, and it returns names through "Vals". On other versions the data key is read and
 * deleted in this process. Names go into the host's ac.names list, which ShowFields redisplays; a
 * delete removes the checked rows from that list once the registry work is done.
 */
#include "cleaners/registry/AutoCompleteSection.h"

#include <algorithm>

#include "cleaners/RegistrySectionTools.h"
#include "cleaners/registry/AutoCompleteKeys.h"
#include "core/TextUtil.h"
#include "core/Texts.h"

namespace nx {
namespace {

constexpr int kSummaryKind = 0;
// Counts of tests, 100 ms apart. 101 tests make 100 pauses, about 10 seconds; 12001 make about 20
// minutes and 1201 about 2 minutes, plus the time the tests and message handling take.
constexpr int kInstallTests = 101;
constexpr int kLoadTests = 12001;
constexpr int kDeleteTests = 1201;
constexpr int kPauseMs = 100;

bool UsesService(const std::string& versionName) {
  return versionName == "WINNT4" || versionName == "WIN2K" || versionName == "WINXP";
}

std::string ServiceProgram(const AutoCompleteTools& tools) {
  return tools.programFolder + std::string(kAutoCompleteServiceProgram);
}

void ShowFields(SectionHost& host) {
  host.ShowSection(SectionCode::AC);
  host.ShowSummary(kSummaryKind);
}

// The missing program is named, and nothing is asked of it.
bool ServiceProgramThere(SectionHost& host, AutoCompleteTools& tools) {
  const std::string program = ServiceProgram(tools);
  if (tools.files.FileExists(program)) return true;
  host.ShowNotice(FormatText(Text(Str::FileNotFound), {program}) + "\r\n" + Text(Str::FileIsCritical));
  return false;
}

std::unique_ptr<RegistryKey> OpenHandshake(Registry& registry) {
  return registry.OpenKey(RootKey::LocalMachine, kAutoCompleteHandshakeKey, true);
}

// Tests for the value every 100 ms, letting the window repaint between.
bool WaitForValue(SectionHost& host, AutoCompleteTools& tools, RegistryKey& handshake, std::string_view name,
                  int tests) {
  for (int i = 0; i < tests; ++i) {
    if (handshake.ValueExists(name)) return true;
    // No pause after the last test, so n tests wait n − 1 times.
    if (i + 1 == tests) break;
    tools.launcher.Pause(kPauseMs);
    host.ProcessMessages();
  }
  return false;
}

// Installs the service, gives it the job, starts it and removes it again.
// False when the service never reported itself installed.
bool RunServiceJob(SectionHost& host, AutoCompleteTools& tools, RegistryKey& handshake, std::string_view job,
                   int doneTests) {
  const std::string program = ServiceProgram(tools);
  tools.launcher.RunProgram(program, "/INSTALL /SILENT");
  // The job is written before the wait for the installed flag, so it is in place when the service
  // is launched.
  handshake.WriteString("DoWhat", job);
  // Without "ACLServiceInstalled" within the install wait, the service is not launched.
  if (!WaitForValue(host, tools, handshake, "ACLServiceInstalled", kInstallTests)) {
    host.ShowNotice(Text(Str::CouldNotFindInformation));
    return false;
  }
  tools.launcher.LaunchService(kAutoCompleteServiceName);
  // A job that outlasts the wait ends the wait all the same.
  WaitForValue(host, tools, handshake, "ACLDone", doneTests);
  tools.launcher.RunProgram(program, "/UNINSTALL /SILENT");
  return true;
}

std::vector<std::string> LoadThroughService(SectionHost& host, AutoCompleteTools& tools) {
  if (!ServiceProgramThere(host, tools)) return {};
  auto handshake = OpenHandshake(tools.registry);
  if (!handshake) {
    host.ShowNotice(Text(Str::CouldNotFindInformation));
    return {};
  }
  if (!RunServiceJob(host, tools, *handshake, "load", kLoadTests)) return {};
  const std::string vals = HandshakeSubkey("Vals");
  std::vector<std::string> names;
  // An absent "Vals" key gives no names. The key is deleted after reading, so the list does not
  // stay under HKEY_LOCAL_MACHINE.
  if (auto key = tools.registry.OpenKey(RootKey::LocalMachine, vals, false)) names = key->SubkeyNames();
  tools.registry.DeleteKeyTree(RootKey::LocalMachine, vals);
  return FieldNames(names, tools.collator);
}

void ScanDirectly(SectionHost& host, AutoCompleteTools& tools, TextList& fields) {
  const std::string user = tools.userName();
  if (tools.debugMode) host.ShowNotice(user);
  // The default hive is this process's HKEY_CURRENT_USER; an empty user name reads "*Default*"
  // under HKEY_LOCAL_MACHINE.
  OpenedDataKey data = OpenAutoCompleteData(tools.registry, user, {});
  if (!data.key) {
    // With no data key, the list holds the not-found text (and, in debug mode with no user, the
    // no-user text) as its rows.
    fields = {Text(Str::CouldNotFindInformation)};
    if (tools.debugMode && user.empty()) fields.push_back(Text(Str::NoUser));
    return;
  }
  fields = FieldNames(data.key->SubkeyNames(), tools.collator);
}

std::vector<size_t> CheckedRows(const ResultRows& rows) {
  // Indexes in row order, used both for the names and for removing the same rows afterwards.
  std::vector<size_t> checked;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].checked) checked.push_back(i);
  return checked;
}

std::vector<std::string> NamesOf(const ResultRows& rows, const std::vector<size_t>& which) {
  std::vector<std::string> names;
  for (size_t i : which) names.push_back(rows[i].caption);
  return names;
}

void DeleteDirectly(AutoCompleteTools& tools, const std::vector<std::string>& fields) {
  OpenedDataKey data = OpenAutoCompleteData(tools.registry, tools.userName(), {});
  if (!data.key) return;
  for (const std::string& field : fields) DeleteAutoCompleteField(tools.registry, data, field);
}

// The names go into "KeysToDelete" only once the service program is known to
// be there, so none is left behind for a later job.
bool DeleteThroughService(SectionHost& host, AutoCompleteTools& tools, const std::vector<std::string>& fields) {
  if (!ServiceProgramThere(host, tools)) return false;
  auto handshake = OpenHandshake(tools.registry);
  if (!handshake) {
    host.ShowNotice(Text(Str::CouldNotFindInformation));
    return false;
  }
  // Each field becomes a created subkey of "KeysToDelete", which the service's delete job reads.
  for (const std::string& field : fields)
    tools.registry.OpenKey(RootKey::LocalMachine, HandshakeSubkey("KeysToDelete\\" + field), true);
  RunServiceJob(host, tools, *handshake, "delete", kDeleteTests);
  return true;
}

// Escapes only "&", double quote and "<", which is enough inside a double-quoted attribute; for
// example a"b becomes a&quot;b.
std::string HtmlAttribute(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '&')
      escaped += "&amp;";
    else if (c == '"')
      escaped += "&quot;";
    else if (c == '<')
      escaped += "&lt;";
    else
      escaped += c;
  }
  return escaped;
}

}  // namespace

std::vector<std::string> FieldNames(const std::vector<std::string>& subkeys, const TextCollator& collator) {
  std::vector<std::string> fields;
  for (const std::string& name : subkeys) {
    // Any name holding ":StringIndex" anywhere, in any letter case, is dropped;
    // "Email:StringIndex" gives no field.
    if (ContainsIgnoreCaseAscii(name, kStringIndexSuffix)) continue;
    // Only the ending it has: a stray name keeps all of its characters.
    const size_t cut = kStringDataSuffix.size();
    // "Email:StringData" gives "Email"; the ending is matched in any letter case.
    bool ends = name.size() >= cut &&
                EqualsIgnoreCaseAscii(std::string_view(name).substr(name.size() - cut), kStringDataSuffix);
    fields.push_back(ends ? name.substr(0, name.size() - cut) : name);
  }
  // The views point into fields, which is not changed afterwards, so they stay valid for the sort.
  std::vector<std::string_view> views(fields.begin(), fields.end());
  std::vector<std::string> sorted;
  // StableOrder returns indexes in the collator's order, and names that compare equal keep their
  // input order.
  for (size_t i : collator.StableOrder(views)) sorted.push_back(fields[i]);
  return sorted;
}

std::string PreviewPage(std::string_view field) {
  return "<HTML><HEAD></HEAD><BODY><FORM><INPUT NAME=\"" + HtmlAttribute(field) + "\" SIZE=\"15\"></BODY></HTML>\r\n";
}

void AutoCompleteScan(SectionHost& host, AutoCompleteTools& tools) {
  TextList& fields = host.Results().ac.names;
  // Cleared first, so a scan that finds nothing leaves an empty list rather than the previous
  // names.
  fields.clear();
  if (UsesService(tools.versionName()))
    fields = LoadThroughService(host, tools);
  else
    ScanDirectly(host, tools, fields);
  ShowFields(host);
}

void AutoCompleteDelete(SectionHost& host, AutoCompleteTools& tools) {
  const bool service = UsesService(tools.versionName());
  // A copy of the rows, so the checked indexes and captions stay those of this list while the
  // results are changed.
  const ResultRows rows = host.Rows();
  const std::vector<size_t> checked = CheckedRows(rows);
  if (checked.empty()) return;
  // A full scan deletes without asking.
  if (!host.FullScanRunning() && !AskDeleteItems(host)) return;
  host.SetStopEnabled(false);
  const std::vector<std::string> fields = NamesOf(rows, checked);
  if (service) {
    // When the service path fails before the job, the rows are only redisplayed and none is
    // removed.
    if (!DeleteThroughService(host, tools, fields)) return ShowFields(host);
  } else {
    DeleteDirectly(tools, fields);
  }
  RemoveRows(SectionCode::AC, checked, host.Results());
  ShowFields(host);
}

std::string PreviewPagePath(std::string_view tempDir) {
  return std::string(tempDir) + "NeatrixTempFile.html";
}

void AutoCompleteSelect(SectionHost& host, AutoCompleteTools& tools) {
  const ResultRows rows = host.Rows();
  std::optional<size_t> selected = host.SelectedIn(rows);
  if (!selected) return;
  const std::string path = PreviewPagePath(tools.tempDir);
  const std::string page = PreviewPage(rows[*selected].caption);
  // A second write is tried once when the first fails; if both fail, the preview is not shown
  // again.
  if (!tools.files.WriteWholeFile(path, page) && !tools.files.WriteWholeFile(path, page)) return;
  if (tools.showPreview) tools.showPreview(path);
}

SectionOperations AutoCompleteOperations(AutoCompleteTools& tools) {
  SectionOperations operations;
  // actions[2] and actions[3] are the section's third and fourth buttons. A full-scan clean runs
  // the same delete. Every handler holds tools by reference.
  operations.actions[2] = [&tools](SectionHost& host) { AutoCompleteDelete(host, tools); };
  operations.fullScanClean = operations.actions[2];
  operations.actions[3] = [&tools](SectionHost& host) { AutoCompleteScan(host, tools); };
  operations.select = [&tools](SectionHost& host) { AutoCompleteSelect(host, tools); };
  operations.enter = [&tools](SectionHost&) {
    if (tools.showPreview) tools.showPreview("");
  };
  return operations;
}

}  // namespace nx
