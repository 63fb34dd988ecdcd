/*
 * Writes civil times along Windows-style date and time pictures, and reads such texts back.
 * WalkPicture splits a picture into quoted text, runs of one repeated character, and single
 * characters. Expand builds output from that walk for FormatDatePicture and FormatTimePicture, and
 * PictureReader uses the same walk to consume text field by field. ParseDateTimeText reads the
 * short-date picture, then, after one blank, the long-time picture. It accepts the result only
 * when DateTimeText writes back the identical text.
 */
#include "core/DateTimeFormat.h"

#include <algorithm>
#include <optional>

namespace nx {
namespace {

// Pads with leading zeros up to width but never cuts: Number(7, 2) is "07", and Number(2004, 2)
// stays "2004".
std::string Number(int value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// First UTF-8 character, so multi-byte designators are not cut mid-sequence.
std::string_view FirstChar(std::string_view text) {
  // Starts with one byte, or none for an empty text, then takes any following continuation bytes
  // (10xxxxxx).
  std::size_t n = std::min<std::size_t>(1, text.size());
  while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
  return text.substr(0, n);
}

// Walks the picture: each run of one letter goes to `field`, which returns
// false when the letter is no field of its kind; everything else, and such
// runs, goes to `literal`.
template <class Field, class Literal>
void WalkPicture(std::string_view picture, Field field, Literal literal) {
  std::size_t i = 0;
  while (i < picture.size()) {
    if (picture[i] == '\'') {
      // Two quotes in a row outside quoted text stand for one quote character.
      if (i + 1 < picture.size() && picture[i + 1] == '\'') {
        literal("'");
        i += 2;
        continue;
      }
      // An unterminated quote runs to the end of the picture.
      for (++i; i < picture.size(); ++i) {
        // Inside quotes each byte is copied on its own; a doubled quote is one quote, and a single
        // quote ends the quoted part.
        if (picture[i] != '\'') {
          literal(picture.substr(i, 1));
        } else if (i + 1 < picture.size() && picture[i + 1] == '\'') {
          literal("'");
          ++i;
        } else {
          ++i;
          break;
        }
      }
      continue;
    }
    // A run counts repeats of any character, letter or not: "MMMM" gives field('M', 4), and "//"
    // is offered as a field too, then comes back as literal "//".
    std::size_t n = 1;
    while (i + n < picture.size() && picture[i + n] == picture[i]) ++n;
    if (!field(picture[i], n)) literal(picture.substr(i, n));
    i += n;
  }
}

// The field callback appends to the shared output; a run it refuses is copied as it stands.
template <class Field>
std::string Expand(std::string_view picture, Field field) {
  std::string out;
  WalkPicture(
      picture, [&](char letter, std::size_t n) { return field(letter, n, out); },
      [&](std::string_view text) { out += text; });
  return out;
}

}  // namespace

std::string FormatDatePicture(const CivilTime& c, std::string_view picture, const LocaleFormats& locale) {
  return Expand(picture, [&](char letter, std::size_t n, std::string& out) {
    switch (letter) {
      // The letters d and dd are the day number padded to one or two digits; ddd is the
      // abbreviated day name, and dddd or longer is the full name, indexed Sunday first.
      case 'd':
        if (n <= 2)
          out += Number(c.day, n);
        else
          out += (n == 3 ? locale.dayAbbrevs : locale.dayNames).at(DayOfWeek(c));
        return true;
      // Same scheme as days; month 1 picks index 0 of the name arrays.
      case 'M':
        if (n <= 2)
          out += Number(c.month, n);
        else
          out += (n == 3 ? locale.monthAbbrevs : locale.monthNames).at(c.month - 1);
        return true;
      case 'y':
        // The letters y and yy keep only the last two digits, so 2004 gives "4" or "04"; three or
        // more letters pad the whole year to four.
        out += n <= 2 ? Number(c.year % 100, n) : Number(c.year, 4);
        return true;
      case 'g':
        // The era is written as "A.D." whatever the locale.
        out += "A.D.";
        return true;
      // Returning false makes Expand copy the run literally.
      default:
        return false;
    }
  });
}

std::string FormatTimePicture(const CivilTime& c, std::string_view picture, const LocaleFormats& locale) {
  return Expand(picture, [&](char letter, std::size_t n, std::string& out) {
    // Runs longer than two letters still pad to two digits.
    const std::size_t width = std::min<std::size_t>(n, 2);
    switch (letter) {
      case 'h':
        // Hours 0 and 12 both show as 12, and hour 13 shows as 1.
        out += Number(c.hour % 12 == 0 ? 12 : c.hour % 12, width);
        return true;
      case 'H':
        out += Number(c.hour, width);
        return true;
      case 'm':
        out += Number(c.minute, width);
        return true;
      case 's':
        out += Number(c.second, width);
        return true;
      case 't': {
        const std::string& designator = c.hour < 12 ? locale.am : locale.pm;
        // A single t writes only the designator's first character, "A" or "P" with the default
        // formats.
        out += width == 1 ? FirstChar(designator) : designator;
        return true;
      }
      default:
        return false;
    }
  });
}

std::string FormatShortDate(DateTime dateTime, const LocaleFormats& locale) {
  return FormatDatePicture(ToCivil(dateTime), locale.shortDate, locale);
}

std::string FormatLongTime(DateTime dateTime, const LocaleFormats& locale) {
  return FormatTimePicture(ToCivil(dateTime), locale.longTime, locale);
}

std::string FormatDateTime(DateTime dateTime, const LocaleFormats& locale) {
  // One conversion, so a rounding carry moves date and time together.
  const CivilTime c = ToCivil(dateTime);
  return FormatDatePicture(c, locale.shortDate, locale) + " " + FormatTimePicture(c, locale.longTime, locale);
}

std::string FileNameSafeDate(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char ch) { return ch == '/' || ch == '\\'; }, '-');
  return text;
}

}  // namespace nx

namespace nx {
namespace {

// Reads a text back along a picture. Lenient about digit counts; the caller
// formats the result again and compares, which makes it exact.
class PictureReader {
public:
  // rest_ views the caller's text, which must outlive the reader.
  explicit PictureReader(std::string_view text) : rest_(text) {}

  bool Read(std::string_view picture, const LocaleFormats& locale, CivilTime& c) {
    WalkPicture(
        picture,
        [&](char letter, std::size_t n) {
          switch (letter) {
            case 'd':
              // The letter d takes one or two digits and dd exactly two; the leniency lets "05"
              // through a d picture, and the round trip then refuses it.
              if (n <= 2) return Number(n == 1 ? 1 : 2, 2, c.day);
              Name(n == 3 ? locale.dayAbbrevs : locale.dayNames);  // the round trip checks the day
              return true;
            case 'M':
              if (n <= 2) return Number(n == 1 ? 1 : 2, 2, c.month);
              // Name returns a zero-based index, hence the plus one; a failed match leaves c.month
              // as it was and clears ok_.
              if (auto month = Name(n == 3 ? locale.monthAbbrevs : locale.monthNames)) c.month = *month + 1;
              return true;
            case 'y':
              // The letters yyy and longer need exactly four digits.
              if (n >= 3) return Number(4, 4, c.year);
              if (!Number(n == 1 ? 1 : 2, 2, c.year)) return false;
              // Two-digit years pivot at 50: "04" becomes 2004 and "75" becomes 1975.
              c.year += c.year < 50 ? 2000 : 1900;
              return true;
            case 'g':
              return Literal("A.D.");
            case 'h':
            case 'H':
              // Any h in the picture makes the hour count as 12-hour; it is converted once the
              // walk ends.
              hour12_ = hour12_ || letter == 'h';
              return Number(n == 1 ? 1 : 2, 2, c.hour);
            case 'm':
              return Number(n == 1 ? 1 : 2, 2, c.minute);
            case 's':
              return Number(n == 1 ? 1 : 2, 2, c.second);
            case 't':
              return Designator(n == 1, locale);
            // False makes the walk treat the run as text that must appear verbatim.
            default:
              return false;
          }
        },
        [&](std::string_view literal) { Literal(literal); });
    // "12:30:00 AM" gives hour 0, "12:05:00 PM" gives 12, and "3:00:00 PM" gives 15.
    if (hour12_) c.hour = c.hour % 12 + (pm_ ? 12 : 0);
    return ok_;
  }

  std::string_view Rest() const { return rest_; }

private:
  // Clears ok_ yet returns true, so the walk counts the run as a handled field and does not also
  // try to match it as literal text.
  bool Fail() { return ok_ = false, true; }

  // Once ok_ is false nothing more is consumed, and every later step fails as well.
  bool Literal(std::string_view text) {
    if (ok_ && rest_.starts_with(text))
      rest_.remove_prefix(text.size());
    else
      ok_ = false;
    return true;
  }

  // Reads greedily up to `most` digits: Number(1, 2) on "123" takes "12". Fewer than `least`
  // digits fails without consuming anything.
  bool Number(std::size_t least, std::size_t most, int& value) {
    std::size_t n = 0;
    while (n < most && n < rest_.size() && rest_[n] >= '0' && rest_[n] <= '9') ++n;
    if (!ok_ || n < least) return Fail();
    value = 0;
    for (std::size_t i = 0; i < n; ++i) value = value * 10 + (rest_[i] - '0');
    rest_.remove_prefix(n);
    return true;
  }

  // The longest name that the text starts with.
  template <std::size_t N>
  std::optional<int> Name(const std::array<std::string, N>& names) {
    // Empty names are skipped, since every text starts with one. On equal lengths the first index
    // wins, and a name that is a prefix of another loses when the text holds the longer one.
    int best = -1;
    for (std::size_t i = 0; i < N; ++i)
      if (!names[i].empty() && rest_.starts_with(names[i]) && (best < 0 || names[i].size() > names[best].size()))
        best = static_cast<int>(i);
    if (!ok_ || best < 0) {
      ok_ = false;
      return std::nullopt;
    }
    rest_.remove_prefix(names[best].size());
    return best;
  }

  bool Designator(bool firstCharOnly, const LocaleFormats& locale) {
    std::string am(firstCharOnly ? FirstChar(locale.am) : locale.am);
    std::string pm(firstCharOnly ? FirstChar(locale.pm) : locale.pm);
    // PM is chosen when it matches, unless AM also matches and is longer. The chosen designator
    // must then match, or reading fails; with an empty PM only AM is tried.
    pm_ = !pm.empty() && rest_.starts_with(pm) && (pm.size() >= am.size() || !rest_.starts_with(am));
    return Literal(pm_ ? pm : am);
  }

  std::string_view rest_;
  bool ok_ = true, hour12_ = false, pm_ = false;
};

}  // namespace

std::string DateTimeText(DateTime dateTime, const LocaleFormats& locale) {
  const CivilTime c = ToCivil(dateTime);
  std::string text = FormatDatePicture(c, locale.shortDate, locale);
  // The time is added for any nonzero field, milliseconds included.
  if (c.hour != 0 || c.minute != 0 || c.second != 0 || c.millisecond != 0)
    text += " " + FormatTimePicture(c, locale.longTime, locale);
  return text;
}

std::optional<DateTime> ParseDateTimeText(std::string_view text, const LocaleFormats& locale) {
  // Fields that neither picture contains keep these starting values.
  CivilTime c{.year = 1899, .month = 12, .day = 30, .hour = 0, .minute = 0, .second = 0, .millisecond = 0};
  PictureReader date(text);
  if (!date.Read(locale.shortDate, locale, c)) return std::nullopt;
  // Anything after the date must be one blank followed by exactly the long time.
  if (!date.Rest().empty()) {
    if (!date.Rest().starts_with(' ')) return std::nullopt;
    PictureReader time(date.Rest().substr(1));
    if (!time.Read(locale.longTime, locale, c) || !time.Rest().empty()) return std::nullopt;
  }
  // Rejects impossible dates such as 2/30/2004 before converting.
  if (!IsValidCivil(c)) return std::nullopt;
  // Example: "1/5/2004 12:00:00 AM" reads as midnight, but DateTimeText writes "1/5/2004" for that
  // moment, so the text is refused; "01/5/2004" under an M picture is refused the same way.
  DateTime dateTime = ToDateTime(c);
  // Only a text these formats write for this moment is read as that moment.
  if (DateTimeText(dateTime, locale) != text) return std::nullopt;
  return dateTime;
}

}  // namespace nx
