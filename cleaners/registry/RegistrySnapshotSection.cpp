/*
 * Describes registry snapshots to the shared snapshot functions and supplies the lines a new
 * snapshot holds; creating, loading and comparing are left to those functions. Every operation
 * passes the one record RegistryKind builds. The four buttons load file 1 and file 2, compare
 * them, and create a snapshot from the live registry.
 */
#include "cleaners/registry/RegistrySnapshotSection.h"

#include "cleaners/RegistryWalker.h"
#include "cleaners/SnapshotFile.h"
#include "cleaners/SnapshotSection.h"
#include "core/Texts.h"

namespace nx {
namespace {

const SnapshotKind& RegistryKind() {
  // A function-local static is built on the first call and lives to program end, so the returned
  // reference stays valid for every later call.
  static const SnapshotKind kind{.code = SectionCode::RS,
                                 .magic = kRegistrySnapshotMagic,
                                 .filter = Str::RegistrySnapshotFilter,
                                 .fileName = Str::RegistrySnapshotFileName,
                                 .extension = "nrsf",
                                 .notValid = Str::NotValidRegistrySnapshots,
                                 .compareStarted = Str::LogRegistryCompareStarted,
                                 .compareFinished = Str::LogRegistryCompareFinished,
                                 .newCategory = Str::CategoryNewValues,
                                 .changedCategory = Str::CategoryChangedValues,
                                 .deletedCategory = Str::CategoryDeletedValues,
                                 // Data with a line break splits its line, so any line may stand.
                                 .lineIsValid = nullptr,
                                 .compare = CompareRegistrySnapshots};
  return kind;
}

std::vector<std::string> RegistryLines(SectionHost& host, Registry& registry) {
  TextList lines;
  const WalkControl control = HostWalkControl(host);
  // The four roots are walked in this order into one list, and the status line names each root
  // before its walk; HKEY_USERS is not among them.
  for (RootKey root : {RootKey::ClassesRoot, RootKey::CurrentUser, RootKey::LocalMachine, RootKey::CurrentConfig}) {
    host.SetStatus(0, FormatText(Text(Str::SearchingFor), {RootKeyName(root)}));
    CollectSnapshotLines(registry, root, control, lines);
  }
  return lines;
}

}  // namespace

void RegSnapCreate(SectionHost& host, FileSectionTools& tools, Registry& registry) {
  CreateSnapshot(host, tools, RegistryKind(), [&registry](SectionHost& h) { return RegistryLines(h, registry); });
}

void RegSnapCompare(SectionHost& host, FileSectionTools& tools) {
  CompareSnapshots(host, tools, RegistryKind());
}

SectionOperations RegistrySnapshotOperations(FileSectionTools& tools, Registry& registry) {
  SectionOperations operations;
  // The last argument chooses which of the two loaded files this button fills.
  operations.actions[0] = [&tools](SectionHost& host) { LoadSnapshot(host, tools, RegistryKind(), 1); };
  operations.actions[1] = [&tools](SectionHost& host) { LoadSnapshot(host, tools, RegistryKind(), 2); };
  operations.actions[2] = [&tools](SectionHost& host) { RegSnapCompare(host, tools); };
  operations.actions[3] = [&tools, &registry](SectionHost& host) { RegSnapCreate(host, tools, registry); };
  return operations;
}

}  // namespace nx
