// A web page's readable text where no engine shows it: what a reader would
// see, and nothing of what would run.
#include <gtest/gtest.h>

#include "services/PageText.h"

namespace nx {
namespace {

TEST(PageTextTest, TheTextAReaderSees) {
  // Each case pairs markup with the text expected from it. Script, style, comments, doctype and
  // processing instructions vanish, and blocks and list items break lines. Runs of blanks collapse
  // outside pre, while unknown entities and a stray "<" stay. An unclosed tag drops, and an
  // unclosed script swallows the rest.
  const struct Case {
    const char* html;
    const char* text;
  } cases[] = {
      {"<p>Hi</p>", "Hi"},
      {"<html><head><title>T</title><style>p { color: red }</style></head><body><p>One</p><p>Two</p></body>",
       "T\n\nOne\n\nTwo"},
      {"<SCRIPT type=\"text/javascript\">if (a < b) alert('<p>x</p>')</Script>after", "after"},
      {"<script src=\"x.js\"/>kept", "kept"},
      {"a<!-- <p>hidden</p> -->b", "ab"},
      {"<ul><li>one</li><li>two</li></ul>", "one\ntwo"},
      {"line<br>next<br><br>after", "line\nnext\n\nafter"},
      {"  many \r\n\t spaces   here ", "many spaces here"},
      {"<pre>  keep\n    this</pre>", "keep\n    this"},
      {"<a href=\"x?a>b\" title='c>d'>link</a> text", "link text"},
      {"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a b\nc"},
      {"&lt;tag&gt; &amp; &quot;q&quot; &#65;&#x42; &aring;&Auml;&szlig; &unknown; & alone", "<tag> & \"q\" AB åÄß &unknown; & alone"},
      {"&#0; &#xD800; &#99999999;", "\xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD"},
      {"a < b and c<3", "a < b and c<3"},
      {"<!DOCTYPE html><?xml version=\"1.0\"?>x", "x"},
      {"<div><div>deep</div></div><div>next</div>", "deep\nnext"},
      {"unclosed <b", "unclosed"},
      {"<script>never closed", ""},
      {"", ""},
  };
  // Streaming the markup after the check names the failing case in the message.
  for (const Case& c : cases) EXPECT_EQ(ReadablePageText(c.html), c.text) << c.html;
}

// Latin-1 as a stand-in for the system code page.
class Latin1 : public AnsiCodec {
public:
  // Returns its input as it stands, as ToAnsiExactly below does too.
  std::string ToAnsi(std::string_view utf8) const override { return std::string(utf8); }
  // Widens each byte at or above 0x80 into two UTF-8 bytes, so 0xE4 becomes 0xC0|(0xE4>>6) = 0xC3
  // followed by 0x80|(0xE4&0x3F) = 0xA4.
  std::string FromAnsi(std::string ansi) const override {
    std::string out;
    for (unsigned char c : ansi) {
      if (c < 0x80) {
        out += static_cast<char>(c);
      } else {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    return out;
  }
  std::optional<std::string> ToAnsiExactly(std::string_view utf8) const override { return std::string(utf8); }
};

TEST(PageTextTest, TheCharsetThePageDeclares) {
  const Latin1 codec;
  // A leading UTF-8 byte order mark is dropped and the rest is kept.
  EXPECT_EQ(PageCharacters("\xEF\xBB\xBFv\xC3\xA4g", codec), "v\xC3\xA4g");
  EXPECT_EQ(PageCharacters("<meta charset=\"UTF-8\">v\xC3\xA4g", codec), "<meta charset=\"UTF-8\">v\xC3\xA4g");
  EXPECT_EQ(PageCharacters("<meta http-equiv=\"Content-Type\" content=\"text/html; charset = utf8\">", codec),
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset = utf8\">");
  // A declared single-byte charset sends the body through FromAnsi, so the lone 0xE4 comes back as
  // two bytes while the meta tag stays as written.
  EXPECT_EQ(PageCharacters("<meta charset=\"iso-8859-1\">v\xE4g", codec), "<meta charset=\"iso-8859-1\">v\xC3\xA4g");
  // With no declaration, bytes that are not valid UTF-8 are read through the codec as well; valid
  // UTF-8 in the next case stays as it is.
  EXPECT_EQ(PageCharacters("v\xE4g", codec), "v\xC3\xA4g");
  EXPECT_EQ(PageCharacters("undeclared v\xC3\xA4g", codec), "undeclared v\xC3\xA4g");
}

}  // namespace
}  // namespace nx
