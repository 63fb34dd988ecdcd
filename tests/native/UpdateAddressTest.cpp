// Which update addresses the check may connect to, and which redirects stay
// on its server.
#include <gtest/gtest.h>

#include "settings/logic/UpdateAddress.h"

namespace nx {
namespace {

TEST(UpdateAddressTest, HttpsAnywhereAndPlainHttpOnlyToThisMachine) {
  struct Case {
    std::string_view url;
    bool trusted;
  };
  for (const Case& c : std::vector<Case>{{"https://neatrix.example.org/", true},
                                         {"HTTPS://Neatrix.Example.ORG/files/", true},
                                         {"https://neatrix.example.org:8443/", true},
                                         {"https://[2001:db8::1]/", true},
                                         {"http://127.0.0.1:8080/", true},
                                         {"HtTp://LOCALHOST/", true},
                                         {"http://[::1]:8080/", true},
                                         {"http://localhost", true},
                                         {"http://neatrix.example.org/", false},
                                         {"http://127.0.0.1@evil.example/", false},
                                         {"http://127.0.0.1:80@evil.example/", false},
                                         {"https://user:secret@neatrix.example.org/", false},
                                         {"http://evil.example\\@127.0.0.1/", false},
                                         {"http://evil.example\\.127.0.0.1/", false},
                                         {"http://127.0.0.1.evil.example/", false},
                                         {"http://localhost.evil.example/", false},
                                         {"http://127.0.0.2/", false},
                                         {"http://2130706433/", false},
                                         {"http://[::2]/", false},
                                         {"http://[::1/", false},
                                         {"http://::1/", false},
                                         {"http://%31%32%37.0.0.1/", false},
                                         {"http://127.0.0.1:0/", false},
                                         {"http://127.0.0.1:65536/", false},
                                         {"http://127.0.0.1:/", false},
                                         {"http://127.0.0.1:8o/", false},
                                         {"http:// 127.0.0.1/", false},
                                         {"http://127.0.0.1\t.evil.example/", false},
                                         {"ftp://127.0.0.1/", false},
                                         {"file:///C:/update/", false},
                                         {"//127.0.0.1/", false},
                                         {"127.0.0.1/", false},
                                         {"https:///files/", false},
                                         {"", false}})
    EXPECT_EQ(IsTrustedUpdateBase(c.url), c.trusted) << c.url;
}

TEST(UpdateAddressTest, TheSameOriginIsTheSameSchemeHostAndPort) {
  const std::string_view base = "https://neatrix.example.org/";
  struct Case {
    std::string_view url;
    bool same;
  };
  for (const Case& c : std::vector<Case>{{"https://neatrix.example.org/files/nxsize.txt", true},
                                         {"HTTPS://NEATRIX.example.org:443/moved/x.exe", true},
                                         {"https://neatrix.example.org?x", true},
                                         {"http://neatrix.example.org/files/x.exe", false},
                                         {"https://neatrix.example.org:444/files/x.exe", false},
                                         {"https://mirror.example.org/files/x.exe", false},
                                         {"https://neatrix.example.org.evil.example/", false},
                                         {"https://neatrix.example.org@evil.example/", false},
                                         {"/files/x.exe", false}})
    EXPECT_EQ(SameOrigin(base, c.url), c.same) << c.url;
  EXPECT_FALSE(SameOrigin("ftp://a/", "ftp://a/"));
  EXPECT_EQ(OriginOf("http://[::1]:8080/x"), (WebOrigin{"http", "[::1]", 8080}));
}

}  // namespace
}  // namespace nx
