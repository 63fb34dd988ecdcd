/*
 * Turns a web page's bytes into UTF-8, then into plain readable text. PageCharacters picks the
 * encoding from a byte-order mark, from a "charset" declaration near the start, or from UTF-8
 * validity, and falls back to the code page. ReadablePageText scans the markup once: it skips
 * comments, tags and hidden elements, decodes character references, and feeds text, spaces and
 * line breaks to a Reader. The Reader holds spaces and breaks as pending and writes them only
 * before the next text, so runs collapse and nothing trails.
 */
#include "services/PageText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/Unicode.h"

namespace nx {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr size_t kCharsetSearch = 4096;  // a page declares its charset near its start

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// The next "</tag" from there on, in any letter case; part is lower case.
size_t FindIgnoringCase(std::string_view text, std::string_view part, size_t from) {
  // Each "<" from there on is a candidate; its next part.size() bytes are lowered and compared, so
  // "</SCRIPT" matches "</script".
  for (size_t at = text.find('<', from); at != std::string_view::npos; at = text.find('<', at + 1))
    if (at + part.size() <= text.size() && Lower(text.substr(at, part.size())) == part) return at;
  return std::string_view::npos;
}

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// A reference to NUL or to no character at all stands for the replacement
// character, as browsers show it.
std::string Utf8(char32_t code) {
  std::string out;
  AppendUtf8(out, code == 0 ? 0xFFFD : code);
  return out;
}

constexpr std::pair<std::string_view, char32_t> kNamedCharacters[] = {
    {"amp", '&'},       {"lt", '<'},         {"gt", '>'},         {"quot", '"'},       {"apos", '\''},
    {"nbsp", 0xA0},     {"copy", 0xA9},      {"reg", 0xAE},       {"trade", 0x2122},   {"hellip", 0x2026},
    {"mdash", 0x2014},  {"ndash", 0x2013},   {"laquo", 0xAB},     {"raquo", 0xBB},     {"euro", 0x20AC},
    {"aring", 0xE5},    {"Aring", 0xC5},     {"auml", 0xE4},      {"Auml", 0xC4},      {"ouml", 0xF6},
    {"Ouml", 0xD6},     {"uuml", 0xFC},      {"Uuml", 0xDC},      {"szlig", 0xDF},     {"eacute", 0xE9},
    {"Eacute", 0xC9},   {"egrave", 0xE8},    {"agrave", 0xE0},    {"ccedil", 0xE7},    {"oslash", 0xF8},
    {"Oslash", 0xD8},   {"aelig", 0xE6},     {"AElig", 0xC6},     {"middot", 0xB7},    {"bull", 0x2022}};

// "&...;" at the start of text: the character and the reference's length.
std::optional<std::pair<std::string, size_t>> CharacterReference(std::string_view text) {
  const size_t end = text.find(';');
  // A ";" more than 12 bytes on (a name over 11 characters) means no reference; the "&" is then
  // written as text.
  if (end == std::string_view::npos || end > 12) return std::nullopt;
  const std::string_view name = text.substr(1, end - 1);
  if (name.size() >= 2 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return std::nullopt;
    std::uint32_t code = 0;
    for (char c : digits) {
      const int digit = c >= '0' && c <= '9'                 ? c - '0'
                        : hex && c >= 'a' && c <= 'f'         ? c - 'a' + 10
                        : hex && c >= 'A' && c <= 'F'         ? c - 'A' + 10
                                                              : -1;
      if (digit < 0) return std::nullopt;
      // The clamp keeps a long digit run from overflowing; the value then stays one past the last
      // code point.
      code = std::min<std::uint32_t>(code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit), 0x110000);
    }
    // The length counts "&", the name and ";": "&#65;" gives "A" and 5.
    return std::pair(Utf8(code), end + 1);
  }
  // Names match case-sensitively: "&Auml;" and "&auml;" differ, and "&AMP;" stays as text.
  for (auto [known, code] : kNamedCharacters)
    if (known == name) return std::pair(Utf8(code), end + 1);
  return std::nullopt;
}

// Elements whose content is never text for a reader.
bool IsHiddenContent(std::string_view tag) {
  return tag == "script" || tag == "style" || tag == "template" || tag == "object" || tag == "applet";
}

// 2: a paragraph of its own; 1: a line of its own; 0: inline.
int LineBreaksAround(std::string_view tag) {
  static constexpr std::array<std::string_view, 8> kParagraphs{"p", "h1", "h2", "h3", "h4", "h5", "h6", "blockquote"};
  static constexpr std::array<std::string_view, 22> kLines{
      "br",   "div",     "li",     "tr",  "title",  "table",  "ul",  "ol",      "dl",  "dt",   "dd",
      "pre",  "section", "article", "header", "footer", "nav", "form", "hr",   "address", "caption", "body"};
  if (std::find(kParagraphs.begin(), kParagraphs.end(), tag) != kParagraphs.end()) return 2;
  if (std::find(kLines.begin(), kLines.end(), tag) != kLines.end()) return 1;
  return 0;
}

class Reader {
public:
  void Text(std::string_view text) {
    // Pending breaks win over a pending space, and neither is written before the first text, so
    // the output never starts with them.
    if (breaks_ > 0 && !out_.empty()) out_.append(static_cast<size_t>(breaks_), '\n');
    else if (space_ && !out_.empty() && out_.back() != '\n') out_ += ' ';
    breaks_ = 0;
    space_ = false;
    out_ += text;
  }
  void Space() { space_ = true; }
  // <br> after <br> is an empty line; block edges never make more than asked.
  void Break(int count, bool adds) {
    // <br><br> adds up to 2; "</p><div>" keeps max(2, 1) = 2; <br> after a paragraph break stays
    // at min(3, 2) = 2.
    breaks_ = adds ? std::min(breaks_ + count, 2) : std::max(breaks_, count);
    // A break swallows a pending space, so "a <br>b" gives "a\nb" with no blank before the line
    // end.
    space_ = false;
  }
  void PreformattedLineEnd() {
    // Text("") first writes any pending break or space, then the newline follows.
    Text("");
    out_ += '\n';
  }
  std::string Take() {
    // Blanks and line ends are trimmed at both ends; a page with no visible text gives an empty
    // string.
    const size_t first = std::min(out_.find_first_not_of(" \t\n"), out_.size());
    const size_t last = out_.find_last_not_of(" \t\n");
    return last == std::string::npos ? std::string() : out_.substr(first, last + 1 - first);
  }

private:
  std::string out_;
  int breaks_ = 0;
  bool space_ = false;
};

}  // namespace

std::string PageCharacters(std::string_view bytes, const AnsiCodec& codec) {
  // A byte-order mark settles the encoding, and the mark itself is dropped.
  if (bytes.starts_with(kUtf8Mark)) return std::string(bytes.substr(kUtf8Mark.size()));
  const std::string start = Lower(bytes.substr(0, kCharsetSearch));
  // Any "charset" in the first 4 KiB counts, with blanks, "=" and quotes after it skipped, so both
  // <meta charset="utf-8"> and "charset=UTF-8" inside content are found.
  for (size_t at = start.find("charset"); at != std::string::npos; at = start.find("charset", at + 1)) {
    std::string_view rest = std::string_view(start).substr(at + 7);
    while (!rest.empty() && (IsSpace(rest.front()) || rest.front() == '=' || rest.front() == '"' || rest.front() == '\''))
      rest.remove_prefix(1);
    if (rest.starts_with("utf-8") || rest.starts_with("utf8")) return std::string(bytes);
  }
  // Undeclared: what reads as UTF-8 is taken as such, as text files are.
  if (ValidUtf8Length(bytes) == bytes.size()) return std::string(bytes);
  return codec.FromAnsi(std::string(bytes));
}

std::string ReadablePageText(std::string_view html) {
  Reader reader;
  int preformatted = 0;
  size_t i = 0;
  while (i < html.size()) {
    const std::string_view rest = html.substr(i);
    if (rest.starts_with("<!--")) {
      const size_t end = rest.find("-->", 4);
      // An unclosed comment hides the rest of the page.
      i += end == std::string_view::npos ? rest.size() : end + 3;
      continue;
    }
    const bool closing = rest.size() > 1 && rest[1] == '/';
    // A "<" not followed by a letter, "/", "!" or "?" is ordinary text, as in "a < b".
    if (rest[0] == '<' && rest.size() > 1 && (IsLetter(rest[1]) || closing || rest[1] == '!' || rest[1] == '?')) {
      // The tag's end, past quoted attribute values that may hold ">".
      size_t end = 1;
      // A quote opens a quoted run only when none is open and closes only its own kind, so the
      // apostrophe in "it's" inside double quotes changes nothing.
      for (char quote = 0; end < rest.size() && (quote || rest[end] != '>'); ++end)
        if (rest[end] == '"' || rest[end] == '\'') quote = quote == rest[end] ? 0 : (quote ? quote : rest[end]);
      size_t nameEnd = closing ? 2 : 1;
      while (nameEnd < end && (IsLetter(rest[nameEnd]) || (rest[nameEnd] >= '0' && rest[nameEnd] <= '9'))) ++nameEnd;
      const std::string tag = Lower(rest.substr(closing ? 2 : 1, nameEnd - (closing ? 2 : 1)));
      // An unclosed tag ends the scan at the page's end.
      i += std::min(end + 1, rest.size());
      // A hidden element is skipped up to the ">" of its closing tag; a self-closed one such as
      // "<object/>" has nothing to skip; with no closing tag the rest of the page goes.
      if (!closing && IsHiddenContent(tag) && !rest.substr(0, end).ends_with('/')) {
        const size_t close = FindIgnoringCase(html, "</" + tag, i);
        const size_t after = close == std::string_view::npos ? close : html.find('>', close);
        i = after == std::string_view::npos ? html.size() : after + 1;
        continue;
      }
      // The count is the nesting depth and never goes below zero; a stray "</pre>" would otherwise
      // leave a negative count that reads as inside <pre>.
      if (tag == "pre") preformatted = std::max(0, preformatted + (closing ? -1 : 1));
      // Table cells are separated only by a space.
      if (tag == "td" || tag == "th") reader.Space();
      // Only <br> adds up; opening and closing block tags both ask for their breaks.
      if (const int breaks = LineBreaksAround(tag)) reader.Break(breaks, tag == "br");
      continue;
    }
    if (rest[0] == '&') {
      if (std::optional<std::pair<std::string, size_t>> reference = CharacterReference(rest)) {
        reader.Text(reference->first);
        i += reference->second;
        continue;
      }
    }
    if (IsSpace(rest[0])) {
      // Inside <pre> each "\n" ends a line, "\r" is dropped and other blanks are kept as they are.
      if (!preformatted) reader.Space();
      else if (rest[0] == '\n') reader.PreformattedLineEnd();
      else if (rest[0] != '\r') reader.Text(rest.substr(0, 1));
      ++i;
      continue;
    }
    // The longest run up to the next markup, reference or blank goes in one Text call; a lone "<"
    // or "&" that is not markup goes as a single byte.
    const size_t run = std::min(rest.find_first_of("<& \t\r\n\f"), rest.size());
    reader.Text(rest.substr(0, std::max<size_t>(run, 1)));
    i += std::max<size_t>(run, 1);
  }
  return reader.Take();
}

}  // namespace nx
