// The recycle bin's index file and the version names that choose how the bin
// is read.
#include <gtest/gtest.h>

#include "cleaners/files/RecycleBinIndex.h"
#include "tests/support/Info2Fixture.h"

namespace nx::test {
namespace {

// Renders each record that ReadInfo2 yields as its path, "#" and its number, so a whole run of
// records compares as one vector. The record size defaults to the older layout.
std::vector<std::string> Read(const std::string& bytes, size_t recordSize = kInfo2RecordSize9x) {
  std::vector<std::string> found;
  for (const Info2Record& record : ReadInfo2(bytes, recordSize))
    found.push_back(record.path + "#" + std::to_string(record.number));
  return found;
}

TEST(RecycleBinIndex, LiveRecordsInFileOrder) {
  // Five records go in and three come out. The empty path and the path starting with NUL are
  // dropped, and the repeated path is kept once for each record.
  EXPECT_EQ(Read(kInfo2Header + Info2Entry("C:\\a.txt", 1) + Info2Entry("", 2) + Info2Entry(std::string(1, '\0') + "C:\\gone.txt", 3) +
                 Info2Entry("C:\\a.txt", 4) + Info2Entry(std::string(260, 'p'), 5)),
            (std::vector<std::string>{"C:\\a.txt#1", "C:\\a.txt#4", std::string(260, 'p') + "#5"}))
      << "a NUL first byte is skipped, the records after it still read; a path may fill all 260 bytes";
  // 0x12345 keeps 0x2345, which is 9029.
  EXPECT_EQ(Read(kInfo2Header + Info2Entry("C:\\b", 0x12345)), std::vector<std::string>{"C:\\b#9029"}) << "the low 16 bits";
  // 0xFFFF read as a signed 16-bit number is -1.
  EXPECT_EQ(Read(kInfo2Header + Info2Entry("C:\\b", 0xFFFF)), std::vector<std::string>{"C:\\b#-1"}) << "as a signed number";
}

// XP keeps the path twice: in ANSI, often as 8.3 aliases with "?" where the
// code page has no character, and whole in UTF-16 after it.
TEST(RecycleBinIndex, XpRecordsCarryTheUtf16Path) {
  // The second record starts with NUL and is dropped. The fourth holds a surrogate pair and then a
  // lone low surrogate, and the fifth has an empty UTF-16 path.
  const std::string file =
      kInfo2HeaderXp + Info2XpEntry("C:\\DOCUME~1\\ALLUSE~1\\Desktop\\SMRGS~1.LNK", 1,
                                    u"C:\\Documents and Settings\\All Users\\Desktop\\Smörgåsbord för två.lnk") +
      Info2XpEntry(std::string(1, '\0') + "C:\\gone.txt", 2, u"C:\\gone.txt") +
      Info2XpEntry("C:\\??????~1.TXT", 3, u"C:\\Отчёт 2006.txt") +
      Info2XpEntry("C:\\Music\\??~1.TXT", 4, u"C:\\Music\\\U0001D11E\xDD1E clef.txt") +
      Info2XpEntry("C:\\plain.txt", 5, u"");
  std::vector<std::string> rows;
  // Each row joins the ANSI path, the number and the wide path with "|", so an empty wide path
  // shows as a trailing bar.
  for (const Info2Record& record : ReadInfo2(file, kInfo2RecordSizeXp))
    rows.push_back(record.path + "|" + std::to_string(record.number) + "|" + record.widePath);
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "C:\\DOCUME~1\\ALLUSE~1\\Desktop\\SMRGS~1.LNK|1|"
                      "C:\\Documents and Settings\\All Users\\Desktop\\Smörgåsbord för två.lnk",
                      "C:\\??????~1.TXT|3|C:\\Отчёт 2006.txt",
                      "C:\\Music\\??~1.TXT|4|C:\\Music\\\U0001D11E\uFFFD clef.txt",
                      "C:\\plain.txt|5|",
                  }))
      << "a surrogate pair is one character, a lone one U+FFFD; no UTF-16 path, none shown";
  for (const Info2Record& record : ReadInfo2(kInfo2Header + Info2Entry("C:\\a.txt", 1), kInfo2RecordSize9x))
    EXPECT_EQ(record.widePath, "") << "older versions have none";
}

TEST(RecycleBinIndex, ShortAndBrokenFiles) {
  const std::string whole = kInfo2Header + Info2Entry("C:\\a.txt", 1);
  EXPECT_TRUE(Read("").empty());
  // A header missing its first five bytes yields no records.
  EXPECT_TRUE(Read(kInfo2Header.substr(5)).empty());
  EXPECT_EQ(Read(whole + Info2Entry("C:\\cut.txt", 2).substr(0, 279)), std::vector<std::string>{"C:\\a.txt#1"})
      << "a record cut short ends the reading; what came before stays";
  // A record size of zero, and one of 100 on a file written at the older size, both give no
  // records.
  EXPECT_TRUE(Read(whole, 0).empty());
  EXPECT_TRUE(Read(whole, 100).empty());
}

TEST(RecycleBinIndex, RecycledCopyKeepsTheExtension) {
  // The copy's name is "D", the drive letter and the number, then the extension of the last path
  // part. For example, a.txt with number 12 on drive C gives DC12.txt.
  EXPECT_EQ(RecycledCopyPath('C', "C:\\Docs\\a.txt", 12), "C:\\recycled\\DC12.txt");
  EXPECT_EQ(RecycledCopyPath('D', "D:\\Docs.old\\readme", 3), "D:\\recycled\\DD3") << "the dot of a folder is none";
  // Only the last extension is taken, and a negative number keeps its minus sign.
  EXPECT_EQ(RecycledCopyPath('D', "D:\\x.tar.gz", -2), "D:\\recycled\\DD-2.gz");
  // A bare drive has no file part and so no extension.
  EXPECT_EQ(RecycledCopyPath('E', "E:", 0), "E:\\recycled\\DE0");
}

}  // namespace
}  // namespace nx::test
