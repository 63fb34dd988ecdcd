// The exclusion list of the Cookies section read as masks, and which answers
// of a web server count for CheckDomain.
#include <gtest/gtest.h>

#include "cleaners/internet/CookieSection.h"
#include "cleaners/internet/FavoriteSection.h"

namespace nx::test {
namespace {

TEST(ExclusionMasksTest, ItemsEndAtTheirSemicolonAndBracketsMatchAnyOneCharacter) {
  struct Case {
    std::string list, name;
    bool hidden;
  };
  for (const Case& c : std::vector<Case>{
           {"ab[1].txt;", "ab[1].txt", true},
           {"ab[1].txt;", "ab(1).txt", true},
           {"ab[1].txt;", "AB[1].TXT", true},
           {"ab[1].txt;", "ab[2].txt", false},
           {"", "ab[1].txt", false},
           {"x.txt;ab[1].txt;", "ab(1).txt", true},
           {"x.txt;ab[1].txt", "ab(1).txt", true},  // the last item without its ";"
           {"x.txt;;", "ab.txt", false},
           {"*@shop*;", "user@shop[2].txt", true},
           {std::string(40, '*') + ";", "anything.txt", false},  // too many stars for a mask
       }) {
    EXPECT_EQ(ExclusionMasks(c.list).Matches(c.name), c.hidden) << c.list << " / " << c.name;
  }
  EXPECT_EQ(ExclusionMasks("a;b;c").Count(), 3);
}

// Answers every address with one status and keeps what it was asked.
class RecordingWeb : public WebStatus {
public:
  std::string status;
  std::vector<std::string> asked;
  std::string StatusCode(std::string_view url) override {
    asked.emplace_back(url);
    return status;
  }
};

TEST(CheckDomainTest, AddressesWithoutHttpGetItAndOnly200Or302Count) {
  RecordingWeb web;
  web.status = "200";
  EXPECT_TRUE(CheckDomain(web, "example.org/a"));
  EXPECT_TRUE(CheckDomain(web, "https://example.org/"));
  EXPECT_TRUE(CheckDomain(web, "HTTP://Example.org/"));
  EXPECT_EQ(web.asked, (std::vector<std::string>{"http://example.org/a", "http://https://example.org/",
                                                 "HTTP://Example.org/"}));
  for (const char* status : {"302", "301", "303", "307", "404", "2000", ""}) {
    web.status = status;
    EXPECT_EQ(CheckDomain(web, "x"), web.status == "302") << status;
  }
}

}  // namespace
}  // namespace nx::test
