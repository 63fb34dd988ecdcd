// What the update server's files hold, read the way the check reads them.
#include <gtest/gtest.h>

#include "settings/logic/UpdateFiles.h"

namespace nx {
namespace {

TEST(UpdateFilesTest, OnlyAFirstLineOfFourDigitsIsAVersion) {
  struct Case {
    std::string_view bytes;
    std::optional<int> version;
  };
  for (const Case& c : std::vector<Case>{{"2512", 2512},
                                         {"2520\r\nnotes", 2520},
                                         {"0099\n", 99},
                                         {"25120", std::nullopt},
                                         {"25a2", std::nullopt},
                                         {"251", std::nullopt},
                                         {" 251", std::nullopt},
                                         {"+251", std::nullopt},
                                         {"", std::nullopt},
                                         {"\r\n2512", std::nullopt}})
    EXPECT_EQ(ParseVersionInfo(c.bytes), c.version) << c.bytes;
}

TEST(UpdateFilesTest, ADigestIsTheFirstLinesSixtyFourHexDigitsAsSha256sumWritesThem) {
  const std::string hex = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  const std::optional<Sha256Digest> digest = Sha256FromHex(hex);
  std::string upper = hex;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  struct Case {
    std::string bytes;
    bool read;
  };
  for (const Case& c : std::vector<Case>{{hex, true},
                                         {upper, true},
                                         {hex + "  neatrix2520installer.exe\n", true},
                                         {hex + " *neatrix2520installer.exe\r\n", true},
                                         {hex + "\tname", true},
                                         {hex + " ", true},
                                         {hex + "\r\n" + std::string(64, '0'), true},
                                         {hex + "0", false},
                                         {hex.substr(1), false},
                                         {hex + "x", false},
                                         {hex.substr(0, 63) + "g", false},
                                         {" " + hex, false},
                                         {"\xef\xbb\xbf" + hex, false},
                                         {"\r\n" + hex, false},
                                         {"", false}})
    EXPECT_EQ(ParseSha256Info(c.bytes), c.read ? digest : std::nullopt) << c.bytes;
}

TEST(UpdateFilesTest, SizesAndProgressTexts) {
  EXPECT_EQ(ParseSizeInfo("1500000\r\n"), 1500000u);
  EXPECT_EQ(ParseSizeInfo("18446744073709551615"), UINT64_MAX);
  for (std::string_view bad : {"", "12 345", "-1", "1e6", "18446744073709551616"})
    EXPECT_EQ(ParseSizeInfo(bad), std::nullopt) << bad;

  EXPECT_EQ(GroupedByThrees(0), "0");
  EXPECT_EQ(GroupedByThrees(999), "999");
  EXPECT_EQ(GroupedByThrees(1000), "1 000");
  EXPECT_EQ(GroupedByThrees(1234567), "1 234 567");
  EXPECT_EQ(GroupedByThrees(123456789012), "123 456 789 012");
  EXPECT_EQ(InstallerName(2520), "neatrix2520installer.exe");
}

}  // namespace
}  // namespace nx
