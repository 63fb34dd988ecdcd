/*
 * Moves the selected autostart entry's value between its Run key and a holding key under
 * HKEY_CURRENT_USER. Move finds the entry's source from the row's kind column and checks that the
 * row's icon matches the direction. MoveValue then copies the value, with its text type kept,
 * before deleting the original. Only after a successful move is the row's icon flipped and the
 * list replaced.
 */
#include "cleaners/registry/AutostartActivation.h"

#include "cleaners/registry/AutostartSources.h"
#include "services/RegistryFunctions.h"

namespace nx {
namespace {

struct Place {
  RootKey root;
  std::string_view key;
  bool create;  // holding keys are made when first needed, Run keys never
};

// False, with nothing changed, when the source no longer holds the command
// line; the notice names the value when the copy cannot be written.
bool MoveValue(SectionHost& host, Registry& registry, const Place& from, const Place& to, const std::string& name,
               const std::string& commandLine) {
  auto source = registry.OpenKeyForWriting(from.root, from.key);
  // A value whose type cannot be read, including a missing one, gives nullopt and ends the move.
  std::optional<ValueType> type = source ? source->TypeOf(name) : std::nullopt;
  // Comparing with the row's command line keeps a value that changed since the scan from being
  // moved.
  if (!type || source->ReadString(name) != commandLine) return false;
  // The holding key is created when missing; a Run key is only opened, so a missing one fails the
  // copy.
  auto target = to.create ? registry.OpenKey(to.root, to.key, true) : registry.OpenKeyForWriting(to.root, to.key);
  // An expandable value stays expandable; every other type is written as plain text.
  bool copied = target && (type == ValueType::ExpandableText ? target->WriteExpandableString(name, commandLine)
                                                             : target->WriteString(name, commandLine));
  if (!copied) {
    host.ShowNotice(FormatText(Text(Str::FailedToSetData), {name}));
    return false;
  }
  source->DeleteValue(name);
  return true;
}

void Move(SectionHost& host, Registry& registry, bool deactivate) {
  ResultRows rows = host.Rows();
  std::optional<size_t> selected = host.SelectedIn(rows);
  if (!selected) return;
  ResultRow& row = rows[*selected];
  const std::string& kind = ColumnText(row, 1);
  std::optional<AutostartSource> source = SourceOfKind(kind);
  if (!source) {
    // A Startup folder entry has no source key; only deactivating it gives a notice, and
    // activating it does nothing.
    if (deactivate && StartupFolderOfKind(kind)) host.ShowNotice(Text(Str::CannotDeactivate));
    return;
  }
  // The icon must fit the direction: deactivate needs kAutostartLive, activate needs
  // kAutostartDeactivated.
  if (row.icon != (deactivate ? kAutostartLive : kAutostartDeactivated)) return;
  // The holding key is always under HKEY_CURRENT_USER, even for a source under HKEY_LOCAL_MACHINE.
  const Place live{source->root, source->liveKey, false}, holding{RootKey::CurrentUser, source->holdingKey, true};
  if (!MoveValue(host, registry, deactivate ? live : holding, deactivate ? holding : live, row.caption,
                 ColumnText(row, 2)))
    return;
  // The row is changed in the copy, then the whole list is replaced.
  row.icon = deactivate ? kAutostartDeactivated : kAutostartLive;
  host.ReplaceRows(SectionCode::AS, rows);
}

}  // namespace

void AutostartDeactivate(SectionHost& host, Registry& registry) {
  Move(host, registry, true);
}

void AutostartActivate(SectionHost& host, Registry& registry) {
  Move(host, registry, false);
}

}  // namespace nx
