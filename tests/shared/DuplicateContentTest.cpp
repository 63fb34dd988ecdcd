// Duplicate files by content on a fixture drive: what is a copy (the bytes,
// never the name or time; no empty file, no second name of one file), the
// progress and Stop while reading, and the last look at the bytes before a
// copy goes.
#include <gtest/gtest.h>

#include <algorithm>

#include "cleaners/files/DuplicateSection.h"
#include "tests/support/FileSectionBed.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/TestWorld.h"

namespace nx::test {
namespace {

struct Bed : FileSectionBed {
  Bed() {
    host.settings.ScanDriveLetters = {f.substr(0, 1)};
    host.settings.MinDups = 2;
    host.settings.DupsByContent = 1;
    host.settings.LoggDeleted = true;
    host.current = SectionCode::DF;
    for (const char* folder : {"a", "b", "c"}) EXPECT_TRUE(world->files().MakeDirectory(f + folder));
  }
  void Write(const std::string& name, const std::string& bytes) { world->WriteFile(f + name, bytes); }
  bool Exists(const std::string& name) { return world->removal().Attributes(f + name).has_value(); }

  // This test's groups, "name count size: copies..." with the copies' paths
  // below the test's folder.
  std::string Groups() const {
    std::string out;
    for (const ResultRow& group : host.rows) {
      if (group.children.empty() || !group.children[0].caption.starts_with(f)) continue;
      out += group.caption + " " + ColumnText(group, 1) + " " + ColumnText(group, 2) + ":";
      for (const ResultRow& copy : group.children) out += " " + copy.caption.substr(f.size());
      out += "\n";
    }
    return out;
  }
  void Scan() { DuplicateScan(host, file); }
  void CheckCopy(const std::string& name) {
    for (ResultRow& group : host.rows)
      for (ResultRow& copy : group.children)
        if (copy.caption == f + name) copy.checked = true;
  }

  ScriptedHost host;
};

TEST(DuplicateContentTest, TheBytesMakeACopyWhateverTheNameOrTime) {
  Bed bed;
  const std::string block(70000, 'x');  // longer than the first block that is read
  bed.Write("a\\same-name.txt", "hello");
  bed.Write("b\\same-name.txt", "hellp");
  bed.Write("a\\report.doc", "quarterly");
  bed.Write("b\\copy of report.bak", "quarterly");
  bed.Write("c\\report (2).doc", "quarterly");
  bed.Write("a\\empty.txt", "");
  bed.Write("b\\also-empty.log", "");
  bed.Write("a\\long.bin", block + "1");
  bed.Write("b\\long-copy.bin", block + "1");
  bed.Write("c\\long-tail.bin", block + "2");  // the same first block
  bed.Write("c\\head.bin", "2" + block);       // the same size
  bed.Write("a\\linked.bin", "one file");
  ASSERT_TRUE(bed.world->MakeHardLink(bed.f + "b\\linked.bin", bed.f + "a\\linked.bin"));
  bed.Write("a\\linked-and-copied.bin", "file and copy");
  ASSERT_TRUE(bed.world->MakeHardLink(bed.f + "b\\second-name.bin", bed.f + "a\\linked-and-copied.bin"));
  bed.Write("c\\linked-and-copied.bin", "file and copy");

  bed.Scan();
  EXPECT_EQ(bed.Groups(),
            "linked-and-copied.bin 2 13: a\\linked-and-copied.bin c\\linked-and-copied.bin\n"
            "long.bin 2 70001: a\\long.bin b\\long-copy.bin\n"
            "report.doc 3 9: a\\report.doc b\\copy of report.bak c\\report (2).doc\n");
  EXPECT_TRUE(bed.host.results.df.byContent);
  const std::vector<std::string>& panel0 = bed.host.status[0];
  EXPECT_NE(std::find(panel0.begin(), panel0.end(), "Comparing contents. Please wait..."), panel0.end());
  EXPECT_NE(std::find_if(bed.host.status[1].begin(), bed.host.status[1].end(),
                         [](const std::string& text) { return text.find(" of ") != std::string::npos; }),
            bed.host.status[1].end());
}

TEST(DuplicateContentTest, StopEndsTheReading) {
  const std::string big(300000, 'b');
  Bed bed;
  bed.Write("a\\big.bin", big);
  bed.Write("b\\big.bin", big);
  bed.Scan();
  ASSERT_EQ(bed.Groups(), "big.bin 2 300000: a\\big.bin b\\big.bin\n");

  // Stop once the first blocks are read and found equal, when the bytes to
  // read grow by the whole files: they are never read to their ends.
  Bed stopped;
  stopped.Write("a\\big.bin", big);
  stopped.Write("b\\big.bin", big);
  std::string heads;
  stopped.host.stopAtStatus = [&](int panel, const std::string& text) {
    const size_t of = text.find(" of ");
    if (panel != 1 || of == std::string::npos) return false;
    if (heads.empty()) heads = text.substr(of);
    return text.substr(of) != heads;
  };
  stopped.Scan();
  EXPECT_EQ(stopped.Groups(), "");
  EXPECT_FALSE(stopped.host.stop);
}

TEST(DuplicateContentTest, ACopyGoesOnlyWhileItsBytesAreThoseOfACopyThatStays) {
  Bed bed;
  for (const char* name : {"a\\kept.txt", "b\\same.txt", "c\\changed.txt"}) bed.Write(name, "the text");
  for (const char* name : {"a\\gone.txt", "b\\alone.txt"}) bed.Write(name, "another");
  bed.Scan();
  ASSERT_EQ(bed.Groups(),
            "gone.txt 2 7: a\\gone.txt b\\alone.txt\n"
            "kept.txt 3 8: a\\kept.txt b\\same.txt c\\changed.txt\n");
  bed.Write("c\\changed.txt", "the TEXT");  // same size, other bytes
  ASSERT_TRUE(bed.world->removal().RemoveFile(bed.f + "a\\gone.txt"));
  for (const char* name : {"b\\same.txt", "c\\changed.txt", "b\\alone.txt"}) bed.CheckCopy(name);
  bed.host.messageAnswers = {1};
  DFDelete(bed.host, bed.file);

  EXPECT_FALSE(bed.Exists("b\\same.txt"));
  EXPECT_TRUE(bed.Exists("c\\changed.txt"));
  EXPECT_TRUE(bed.Exists("b\\alone.txt"));
  EXPECT_EQ(bed.world->ReadFile(bed.f + "c\\changed.txt"), "the TEXT");
  const std::string& message = bed.host.messages.back();
  EXPECT_TRUE(message.starts_with("Message: 2 duplicate files could not be removed!")) << message;
  EXPECT_NE(message.find("changed.txt: its content is no longer that of the copy that stays"), std::string::npos);
  EXPECT_NE(std::find(bed.host.log.begin(), bed.host.log.end(),
                      "Left " + bed.f + "b\\alone.txt where it was: no unchecked copy stays to compare it with."),
            bed.host.log.end());
}

}  // namespace
}  // namespace nx::test
