// The Registry snapshot section on the prefix's registry: two snapshots of
// the four roots around changes to a scratch key, compared.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cleaners/registry/RegistrySnapshotSection.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/WineFileTools.h"
#include "tests/wine/WineSupport.h"
#include "win32/Win32Registry.h"

namespace nx::test {
namespace {

// Checks the Registry snapshot section against the prefix's registry. The first test writes values
// under a scratch key below HKEY_CURRENT_USER, takes a snapshot, changes those values, takes
// another, then loads both files through the section's first two actions and compares them. The
// second test feeds hand-written files to check that a disk snapshot header is refused, that files
// out of time order are refused, and that data containing a line break still compares. kScratch is
// relative to HKEY_CURRENT_USER.
constexpr std::string_view kScratch = "Software\\NeatrixSnapshotTest";

struct Bed {
  // The date and time formats match the header stamps of the hand-written files, such as
  // [2020-01-02 03:04:05].
  std::unique_ptr<WineFileTools> wine = std::make_unique<WineFileTools>(Formats("yyyy-MM-dd", "HH:mm:ss"));
  Win32Registry registry;
  ScriptedHost host;
  Bed() { host.current = SectionCode::RS; }
  // Queues the path as the chosen file before RegSnapCreate runs.
  void Create(const std::string& path) {
    host.chosenFiles.push_back(path);
    RegSnapCreate(host, wine->tools, registry);
  }
  // Queues both files in order, then runs the section's first two actions one after the other.
  void Load(const std::string& one, const std::string& two) {
    host.chosenFiles = {one, two};
    SectionOperations operations = RegistrySnapshotOperations(wine->tools, registry);
    operations.actions[0](host);
    operations.actions[1](host);
  }
  // The rows below the categories that name the scratch key.
  std::string Rows() const {
    const std::string key = "HKEY_CURRENT_USER\\" + std::string(kScratch) + "\\";
    std::string out;
    for (const ResultRow& category : host.rows)
      for (const ResultRow& row : category.children)
        if (row.caption.starts_with(key)) out += category.caption + ": " + row.caption.substr(key.size()) + "\n";
    return out;
  }
};

TEST(RegistrySnapshotWine, AddedRemovedChangedCaseOnlyAndTypeChangedValues) {
  std::string keep = FreshScratchFolder();
  Bed bed;
  // Deleting the key first keeps values from an earlier run out of the first snapshot.
  bed.registry.DeleteKeyTree(RootKey::CurrentUser, kScratch);
  {
    auto key = bed.registry.OpenKey(RootKey::CurrentUser, kScratch, true);
    ASSERT_TRUE(key);
    key->WriteString("a", "old");
    key->WriteInteger("b", -5);
    // "c" later changes only in letter case, and "bin" changes from text to binary. The expected
    // rows show no change row for c, and bin only as a deleted value.
    key->WriteString("c", "Text");
    key->WriteString("bin", "x");
    key->WriteString("gone", "1");
    key->WriteString("", "default");
  }
  bed.Create(keep + "one.nrsf");
  {
    auto key = bed.registry.OpenKey(RootKey::CurrentUser, kScratch, true);
    key->WriteString("a", "new");
    key->WriteString("c", "TEXT");
    key->WriteBinary("bin", {1, 2});
    key->DeleteValue("gone");
    key->WriteString("n1", "5");
    key->WriteInteger("n2", 6);
  }
  bed.Create(keep + "two.nrsf");
  // The key is removed once both snapshots exist, so the comparison works from the files alone.
  bed.registry.DeleteKeyTree(RootKey::CurrentUser, kScratch);

  // Snapshot lines look like "path\name;;;data". The default value is written as (Default), and
  // the integer -5 is written as text.
  std::string text = *bed.wine->files.ReadFile(keep + "one.nrsf", SIZE_MAX);
  EXPECT_TRUE(text.starts_with("[NEATRIX! REGISTRY SNAPSHOT FILE - DO NOT ALTER]\r\n[")) << text.substr(0, 80);
  EXPECT_NE(text.find("HKEY_CURRENT_USER\\" + std::string(kScratch) + "\\(Default);;;default\r\n"), std::string::npos);
  EXPECT_NE(text.find("HKEY_CURRENT_USER\\" + std::string(kScratch) + "\\b;;;-5\r\n"), std::string::npos);

  bed.Load(keep + "one.nrsf", keep + "two.nrsf");
  bed.host.settings.LoggScans = true;
  RegSnapCompare(bed.host, bed.wine->tools);
  EXPECT_EQ(bed.Rows(),
            "Deleted values: bin=x\nDeleted values: gone=1\n"
            "Changed values: a=old\n"
            "New values: n2=6\nNew values: n1=5\n");
  EXPECT_EQ(bed.host.log, (std::vector<std::string>{"Started comparing registry snapshots",
                                                    "Finished comparing registry snapshots"}));
}

TEST(RegistrySnapshotWine, ADiskSnapshotIsNoRegistrySnapshot) {
  std::string keep = FreshScratchFolder();
  MakeFile(keep + "disk.ndsf", "[NEATRIX! DISK SNAPSHOT FILE - DO NOT ALTER]\r\n[2020-01-02 03:04:05]\r\n");
  MakeFile(keep + "early.nrsf", "[NEATRIX! REGISTRY SNAPSHOT FILE - DO NOT ALTER]\r\n[2020-01-02 03:04:05]\r\n");
  MakeFile(keep + "late.nrsf", "[NEATRIX! REGISTRY SNAPSHOT FILE - DO NOT ALTER]\r\n[2020-01-02 03:04:07]\r\n"
                               "HKEY_CURRENT_USER\\K\\v;;;line one\r\nline two\r\n");
  Bed bed;
  // A disk snapshot given as the first file is refused, with one message and file1 left at "0".
  bed.Load(keep + "disk.ndsf", keep + "late.nrsf");
  EXPECT_EQ(bed.host.results.rs.file1, "0");
  EXPECT_EQ(bed.host.messages, (std::vector<std::string>{
                                   "Message: The file is not a valid Neatrix! disk snapshot file.\r\nCannot open!"}));
  bed.Load(keep + "late.nrsf", keep + "early.nrsf");
  // Messages are cleared after loading, so only the compare's refusal is counted. The late file's
  // stamp, 03:04:07, comes after the early file's 03:04:05.
  bed.host.messages.clear();
  RegSnapCompare(bed.host, bed.wine->tools);
  EXPECT_EQ(bed.host.messages,
            (std::vector<std::string>{"Message: File 1 must have been created before file 2.\r\nCannot compare!"}));
  // Data with a line break splits its line; such a file still compares.
  bed.Load(keep + "early.nrsf", keep + "late.nrsf");
  RegSnapCompare(bed.host, bed.wine->tools);
  // The hand-written key is not the scratch key, so the rows are read directly instead of through
  // Rows().
  ASSERT_EQ(bed.host.rows.size(), 1u);
  EXPECT_EQ(bed.host.rows[0].caption, "New values");
  EXPECT_EQ(bed.host.rows[0].children.size(), 2u);
}

}  // namespace
}  // namespace nx::test
