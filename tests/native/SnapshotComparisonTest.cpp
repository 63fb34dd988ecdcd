// Snapshot comparisons: the cases users meet, and agreement with the plain
// method (a search per line, a search per path) on random snapshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "cleaners/SnapshotComparison.h"

namespace nx {
namespace {

using Lines = std::vector<std::string_view>;

// Writes added entries with "+", changed with "~" and removed with "-", in that order and one per
// line. Comparing these strings therefore also checks the order inside each list. No differences
// give "".
std::string Join(const SnapshotDifferences& d) {
  std::string out;
  for (auto [name, list] : {std::pair{"+", &d.added}, std::pair{"~", &d.changed}, std::pair{"-", &d.removed}})
    for (const std::string& entry : *list) out += std::string(name) + entry + "\n";
  return out;
}

// The steps taken literally: every line of the newer file looks for an equal
// line of the older one, then every older path for a newer one.
SnapshotDifferences PlainDisk(std::vector<std::string> o, std::vector<std::string> n, const TextCollator& c) {
  // Both sides are put in collator order, and stable sorting keeps lines that collate equal in
  // their input order. The plain method's results then come out in the order the expected strings
  // and the fast comparison use.
  auto less = [&](const std::string& a, const std::string& b) { return c.Compare(a, b) < 0; };
  std::stable_sort(o.begin(), o.end(), less);
  std::stable_sort(n.begin(), n.end(), less);
  std::vector<std::string> newOrChanged;
  for (const std::string& line : n) {
    // The first equal older line is used up by erasing it, so duplicate lines pair off one to one.
    // A newer line without a partner is either new or changed.
    auto found = std::find_if(o.begin(), o.end(), [&](const std::string& x) { return c.Compare(x, line) == 0; });
    if (found != o.end())
      o.erase(found);
    else
      newOrChanged.push_back(line);
  }
  // Joins folder and name: the text before the first ";;" plus the text up to the ";;;" searched
  // after it. "C:\\A\\;;grown.txt;;;10;;;;100" gives a=5 and b=16, so the path is "C:\\A\\" +
  // "grown.txt".
  auto path = [](const std::string& line) {
    size_t a = line.find(";;"), b = line.find(";;;", a + 2);
    return line.substr(0, a) + line.substr(a + 2, b - a - 2);
  };
  std::vector<std::string> newPaths;
  for (const std::string& line : newOrChanged) newPaths.push_back(path(line));
  SnapshotDifferences d;
  // Only older lines with no exact newer twin reach this loop. A collator-equal newer path makes
  // the entry changed and is used up; otherwise the path is removed. The new paths left over at
  // the end are added.
  for (const std::string& line : o) {
    std::string p = path(line);
    auto found = std::find_if(newPaths.begin(), newPaths.end(), [&](const std::string& x) { return c.Compare(x, p) == 0; });
    if (found != newPaths.end()) {
      newPaths.erase(found);
      d.changed.push_back(p);
    } else {
      d.removed.push_back(p);
    }
  }
  d.added = newPaths;
  return d;
}

// Takes the older side first. Matched lines are erased, and the path comparison at the end sees
// only what is left.
SnapshotDifferences PlainRegistry(std::vector<std::string> b, std::vector<std::string> a, const TextCollator& c) {
  auto less = [&](const std::string& x, const std::string& y) { return c.Compare(x, y) < 0; };
  std::stable_sort(a.begin(), a.end(), less);
  std::stable_sort(b.begin(), b.end(), less);
  std::vector<std::string> n;
  // Walks the newer lines from last to first, so unmatched ones land in reverse collator order.
  // That is why "n2" is listed before "n1" in the registry test.
  for (size_t e = a.size(); e-- > 0;) {
    auto found = std::find_if(b.begin(), b.end(), [&](const std::string& x) { return c.Compare(x, a[e]) == 0; });
    if (found != b.end())
      b.erase(found);
    else
      n.push_back(a[e]);
  }
  // A line without ";;;" is all path, with empty data.
  auto split = [](const std::string& line) {
    size_t at = line.find(";;;");
    return at == std::string::npos ? std::pair{line, std::string()} : std::pair{line.substr(0, at), line.substr(at + 3)};
  };
  SnapshotDifferences d;
  for (const std::string& line : b) {
    auto [p, data] = split(line);
    // Leftover lines pair by path alone. Changed and removed entries show the older data, and
    // added entries show the newer data.
    auto found = std::find_if(n.begin(), n.end(), [&](const std::string& x) { return c.Compare(split(x).first, p) == 0; });
    if (found != n.end()) {
      n.erase(found);
      d.changed.push_back(p + "=" + data);
    } else {
      d.removed.push_back(p + "=" + data);
    }
  }
  for (const std::string& line : n) d.added.push_back(split(line).first + "=" + split(line).second);
  return d;
}

// The string views point into o and n, which outlive the call because they are held by the caller.
SnapshotDifferences Disk(const std::vector<std::string>& o, const std::vector<std::string>& n) {
  return CompareDiskSnapshots(Lines(o.begin(), o.end()), Lines(n.begin(), n.end()), AsciiCollator(), nullptr);
}

TEST(DiskSnapshotComparison, TheCasesOfAFileBetweenTwoSnapshots) {
  const std::vector<std::string> before = {"C:\\A\\;;same.txt;;;10;;;;100", "C:\\A\\;;grown.txt;;;10;;;;100",
                                           "C:\\A\\;;touched.txt;;;10;;;;100", "C:\\A\\;;Case.txt;;;10;;;;100",
                                           "C:\\A\\;;moved.txt;;;10;;;;100",  "C:\\A\\;;gone.txt;;;1;;;;1"};
  // A snapshot compared with itself has no differences.
  EXPECT_EQ(Join(Disk(before, before)), "");
  const std::vector<std::string> after = {"C:\\A\\;;same.txt;;;10;;;;100", "C:\\A\\;;grown.txt;;;11;;;;100",
                                          "C:\\A\\;;touched.txt;;;10;;;;102", "C:\\a\\;;CASE.TXT;;;10;;;;100",
                                          "C:\\B\\;;moved.txt;;;10;;;;100",  "C:\\A\\;;new.txt;;;1;;;;1"};
  // The expected output shows four things. A line whose third or fourth field differs is changed.
  // A move is one add plus one remove. A folder and name that differ only in case are no
  // difference under AsciiCollator. Each list is in path order.
  EXPECT_EQ(Join(Disk(before, after)),
            "+C:\\A\\new.txt\n+C:\\B\\moved.txt\n"
            "~C:\\A\\grown.txt\n~C:\\A\\touched.txt\n"
            "-C:\\A\\gone.txt\n-C:\\A\\moved.txt\n");
}

TEST(RegistrySnapshotComparison, NewChangedDeletedAndCaseOnly) {
  const std::vector<std::string> before = {"HKEY_CURRENT_USER\\K\\a;;;1", "HKEY_CURRENT_USER\\K\\b;;;old",
                                           "HKEY_CURRENT_USER\\K\\c;;;text", "HKEY_CURRENT_USER\\K\\bin;;;x"};
  const std::vector<std::string> after = {"HKEY_CURRENT_USER\\K\\a;;;1", "HKEY_CURRENT_USER\\K\\b;;;new",
                                          "HKEY_CURRENT_USER\\K\\c;;;TEXT", "HKEY_CURRENT_USER\\K\\n1;;;5",
                                          "HKEY_CURRENT_USER\\K\\n2;;;6"};
  SnapshotDifferences d = CompareRegistrySnapshots(Lines(before.begin(), before.end()), Lines(after.begin(), after.end()),
                                                   AsciiCollator(), nullptr);
  // The data of "c" differs only in case, so nothing is reported for it. The changed entry carries
  // the old value "old".
  EXPECT_EQ(Join(d),
            "+HKEY_CURRENT_USER\\K\\n2=6\n+HKEY_CURRENT_USER\\K\\n1=5\n"
            "~HKEY_CURRENT_USER\\K\\b=old\n"
            "-HKEY_CURRENT_USER\\K\\bin=x\n");
}

TEST(SnapshotComparison, AgreesWithTheLineByLineMethodOnRandomSnapshots) {
  // A fixed seed makes every round reproducible, and the round number is printed on failure.
  // "a"/"A" and "x"/"X" make case-only matches frequent. "z;q" puts a single ";" inside a name.
  // Fields of 0 or 1 make exact duplicates common. Counts run from 0 to 11, so a side can be
  // empty.
  std::mt19937 random(11);
  const char* folders[] = {"C:\\", "C:\\a\\", "C:\\A\\", "C:\\b\\"};
  const char* names[] = {"x", "X", "y", "z;q"};
  AsciiCollator collator;
  for (int round = 0; round < 400; ++round) {
    std::vector<std::string> sides[2];
    for (auto& side : sides) {
      int count = static_cast<int>(random() % 12);
      for (int i = 0; i < count; ++i)
        side.push_back(std::string(folders[random() % 4]) + ";;" + names[random() % 4] + ";;;" +
                       std::to_string(random() % 2) + ";;;;" + std::to_string(random() % 2));
    }
    SnapshotDifferences fast = CompareDiskSnapshots(Lines(sides[0].begin(), sides[0].end()),
                                                    Lines(sides[1].begin(), sides[1].end()), collator, nullptr);
    ASSERT_EQ(Join(fast), Join(PlainDisk(sides[0], sides[1], collator))) << "disk round " << round;
    // Cuts each disk line into a registry line ending at its first field, "folder;;name;;;digit".
    // About one line in three is marked with "\x01" for the next step.
    for (auto& side : sides)
      for (std::string& line : side) line = line.substr(0, line.find(";;;;")) + (random() % 3 ? "" : "\x01");
    // A marked line keeps only its folder, so it has no ";;;" and its data is empty.
    for (auto& side : sides)
      for (std::string& line : side)
        if (line.back() == '\x01') line = line.substr(0, line.find(";;"));  // a line a line break split off
    fast = CompareRegistrySnapshots(Lines(sides[0].begin(), sides[0].end()), Lines(sides[1].begin(), sides[1].end()),
                                    collator, nullptr);
    ASSERT_EQ(Join(fast), Join(PlainRegistry(sides[0], sides[1], collator))) << "registry round " << round;
  }
}

TEST(DiskSnapshotComparison, LineShape) {
  // A name may hold ";" or be empty, and the last field may be negative.
  for (const char* good : {"C:\\;;a.txt;;;0;;;;0", "C:\\x\\;;a;b.txt;;;123;;;;-5", "C:\\;;;;;1;;;;2"})
    EXPECT_TRUE(IsDiskSnapshotLine(good)) << good;
  // These lines are rejected: lines that lack fields, a non-digit field, an empty last field, a
  // trailing space, and a line with no separators at all.
  for (const char* bad : {"", "C:\\a.txt", "C:\\;;a.txt", "C:\\;;a.txt;;;12", "C:\\;;a;;;x;;;;1", "C:\\;;a;;;1;;;;",
                          "C:\\;;a;;;1;;;;1 ", "[NEATRIX! DISK SNAPSHOT FILE - DO NOT ALTER]"})
    EXPECT_FALSE(IsDiskSnapshotLine(bad)) << bad;
}

}  // namespace
}  // namespace nx
