#pragma once
// The Keyword section's test bed: a folder of its own on a fixture drive
// with a folder Temp, a file temp.txt and a text with the word on its last
// line, the section's tools over the test world, and a scripted host.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/logic/CheckRules.h"
#include "cleaners/files/KeywordDeletion.h"
#include "tests/support/FileSectionBed.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"

namespace nx::test {

struct KeywordBed : FileSectionBed {
  // Key backups go through the runner, to the registry editor of that folder.
  KeywordBed(ProgramRunner& runner, const std::string& windowsDir) : editor{runner, windowsDir} {
    host.settings.ScanDriveLetters = {f.substr(0, 1)};
    Folder("Temp");
    Folder("Temp\\sub");
    world->WriteFile(f + "Temp\\a.txt", "a");
    world->WriteFile(f + "Temp\\b.txt", "b");
    world->WriteFile(f + "temp.txt", "nothing to see");
    world->WriteFile(f + "notes.txt", "line one\r\nline two\r\nthe word TeMp at last");
    Folder("Other");
    world->WriteFile(f + "Other\\x.txt", "no");
  }

  void Folder(const std::string& name) { ASSERT_TRUE(world->files().MakeDirectory(f + name)) << name; }
  bool Exists(const std::string& path) { return world->removal().Attributes(path).has_value(); }

  // Our findings, "kind|value" in the order they were made.
  std::vector<std::string> Ours(const std::string& prefix) const {
    std::vector<std::string> rows;
    const KeywordResults& kw = host.results.kw;
    for (size_t i = 0; i < kw.values.size(); ++i)
      if (kw.values[i].starts_with(prefix)) rows.push_back(kw.types[i] + "|" + kw.values[i]);
    return rows;
  }
  // The findings as the list shows them, those with these values checked.
  void Check(const std::string& value, const std::string& also = "") {
    host.Show(SectionCode::KW);
    for (ResultRow& row : host.rows) row.checked = ColumnText(row, 1) == value || ColumnText(row, 1) == also;
    host.log.clear();
    host.messages.clear();
  }
  // Then checks the row with this value as the user does: the rows below it
  // follow, locked.
  void CheckAsUser(const std::string& value) {
    for (size_t i = 0; i < host.rows.size(); ++i) {
      if (ColumnText(host.rows[i], 1) != value) continue;
      host.rows[i].checked = true;
      ApplyCheckRules(SectionCode::KW, true, {i}, host.rows, host.results);
    }
  }
  // Deletes the folder's row with Yes and OK, every removal logged.
  void DeleteFolderRow(const std::string& folder) {
    host.settings.LoggDeleted = true;
    Scan("010000");
    Check(folder);
    host.messageAnswers = {1};
    host.confirmAnswers = {true};
    KeywordDelete(host, tools);
  }
  // The failure line is in the log, followed by the system's reason.
  void ExpectReasonAfter(const std::string& failure) const {
    const auto at = std::find(host.log.begin(), host.log.end(), failure);
    ASSERT_NE(at, host.log.end()) << failure;
    ASSERT_NE(at + 1, host.log.end()) << failure;
    EXPECT_FALSE(at[1].empty() || at[1].starts_with("Failed") || at[1].starts_with("Deleted")) << at[1];
  }

  // Our findings in sorted order.
  std::vector<std::string> Scan(const std::string& switches, const std::string& keyword = "TEMP") {
    host.settings.KWScan = switches;
    host.keyword = keyword;
    KeywordScan(host, tools);
    std::vector<std::string> rows = Ours(f);
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  RegistryEditor editor;
  KeywordTools tools{file, world->registry(), editor, world->folding()};
  ScriptedHost host;
};

}  // namespace nx::test
