/*
 * Tests the date value, which counts days from day 0 and holds the time of day as the fraction,
 * and how it converts to and from calendar fields. It also covers the validity and weekday rules,
 * the eight-byte form and the locale-driven date and time pictures. CivilTime equality compares
 * every field, so each conversion case is checked in both directions. The formatting tests read
 * pictures letter by letter against a default LocaleFormats and altered copies. The text tests
 * then require DateTimeText and ParseDateTimeText to round trip exactly under several formats and
 * to refuse text that other formats wrote.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/DateTime.h"
#include "core/DateTimeFormat.h"

namespace nx {
// Readable failure output for CivilTime.
void PrintTo(const CivilTime& c, std::ostream* os) {
  *os << c.year << '-' << c.month << '-' << c.day << ' ' << c.hour << ':' << c.minute << ':' << c.second << '.'
      << c.millisecond;
}
}  // namespace nx

namespace {

using nx::CivilTime;

// One millisecond as a fraction of a day, which has 86,400,000 of them.
constexpr double kOneMs = 1.0 / 86'400'000;

TEST(DateTime, KnownDatesConvertBothWays) {
  struct Case {
    CivilTime civil;
    double value;
  };
  // The time is the fraction times the day length: 13 h 45 min 30.250 s is 49,530,250 ms, so that
  // value is its day count plus 49,530,250 × kOneMs. For negative values the whole part picks the
  // day and the size of the fraction is the time forward from that day's midnight, so -1.25 is day
  // -1 at 06:00.
  const Case cases[] = {
      {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
      {{1899, 12, 30, 12, 0, 0, 0}, 0.5},
      {{1899, 12, 31, 0, 0, 0, 0}, 1.0},
      {{1899, 12, 29, 0, 0, 0, 0}, -1.0},
      {{1899, 12, 29, 6, 0, 0, 0}, -1.25},
      {{1800, 1, 1, 18, 0, 0, 0}, -36522.75},
      {{1600, 2, 29, 0, 0, 0, 0}, -109512.0},
      {{1, 1, 1, 0, 0, 0, 0}, -693593.0},
      {{1900, 3, 1, 0, 0, 0, 0}, 61.0},  // 1900 has no Feb 29
      {{2000, 2, 29, 0, 0, 0, 0}, 36585.0},
      {{2004, 12, 5, 13, 45, 30, 250}, 38326.0 + (49530250 * kOneMs)},
      {{9999, 12, 31, 23, 59, 59, 999}, 2958466.0 - kOneMs},
  };
  // The value may be off by a hundredth of a millisecond, but converting back must give exactly
  // the same fields.
  for (const auto& [civil, value] : cases) {
    SCOPED_TRACE(value);
    EXPECT_NEAR(nx::ToDateTime(civil), value, kOneMs / 100);
    EXPECT_EQ(nx::ToCivil(value), civil);
  }
}

TEST(DateTime, RoundsToNearestMillisecondWithCarry) {
  struct Case {
    double value;
    CivilTime expected;
  };
  // Each value lies just under a millisecond from a boundary and must round to the nearest
  // millisecond, carrying through seconds, minutes, days and years. 0.4 ms short of day 1 rounds
  // up to day 1 at midnight, while 0.6 ms short stays on day 0 at 23:59:59.999.
  const Case cases[] = {
      {1.0 - 0.4 * kOneMs, {1899, 12, 31, 0, 0, 0, 0}},
      {1.0 - 0.6 * kOneMs, {1899, 12, 30, 23, 59, 59, 999}},
      {38353.0 - 0.4 * kOneMs, {2005, 1, 1, 0, 0, 0, 0}},  // across New Year
      {0.5 + 59999.6 * kOneMs, {1899, 12, 30, 12, 1, 0, 0}},
      // Negative days count the fraction forward, so the carry reaches the epoch.
      {-2.0 + 0.4 * kOneMs, {1899, 12, 30, 0, 0, 0, 0}},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(nx::ToCivil(value), expected);
  }
}

// Weekdays count from 0 for Sunday; in these cases day 0 is a 6 and the day before it a 5.
TEST(DateTime, DayOfWeek) {
  struct Case {
    CivilTime civil;
    int expected;
  };
  const Case cases[] = {
      {{1, 1, 1, 0, 0, 0, 0}, 1},     {{1899, 12, 29, 0, 0, 0, 0}, 5}, {{1899, 12, 30, 0, 0, 0, 0}, 6},
      {{2000, 2, 29, 0, 0, 0, 0}, 2}, {{2004, 12, 5, 0, 0, 0, 0}, 0},  {{9999, 12, 31, 0, 0, 0, 0}, 5},
  };
  for (const auto& [civil, expected] : cases) {
    SCOPED_TRACE(testing::PrintToString(civil));
    EXPECT_EQ(nx::DayOfWeek(civil), expected);
  }
}

// Valid means year 1 to 9999 and month 1 to 12, with the day inside its month. February 29 exists
// in years divisible by 4, except centuries not divisible by 400, as 2000 and 1900 show. Hours
// must be 0 to 23, minutes and seconds 0 to 59, and milliseconds 0 to 999.
TEST(DateTime, IsValidCivil) {
  struct Case {
    CivilTime civil;
    bool valid;
  };
  const Case cases[] = {
      {{1, 1, 1, 0, 0, 0, 0}, true},      {{9999, 12, 31, 23, 59, 59, 999}, true}, {{2000, 2, 29, 0, 0, 0, 0}, true},
      {{2004, 2, 29, 0, 0, 0, 0}, true},  {{1900, 2, 29, 0, 0, 0, 0}, false},      {{2003, 2, 29, 0, 0, 0, 0}, false},
      {{2004, 4, 31, 0, 0, 0, 0}, false}, {{0, 1, 1, 0, 0, 0, 0}, false},          {{10000, 1, 1, 0, 0, 0, 0}, false},
      {{2004, 0, 1, 0, 0, 0, 0}, false},  {{2004, 13, 1, 0, 0, 0, 0}, false},      {{2004, 1, 0, 0, 0, 0, 0}, false},
      {{2004, 1, 1, 24, 0, 0, 0}, false}, {{2004, 1, 1, -1, 0, 0, 0}, false},      {{2004, 1, 1, 0, 60, 0, 0}, false},
      {{2004, 1, 1, 0, 0, 60, 0}, false}, {{2004, 1, 1, 0, 0, 0, 1000}, false},
  };
  for (const auto& [civil, valid] : cases) {
    SCOPED_TRACE(testing::PrintToString(civil));
    EXPECT_EQ(nx::IsValidCivil(civil), valid);
  }
}

// The bytes are the IEEE-754 double in little-endian order, so the sign and exponent bytes come
// last, as 0xF0 0x3F for 1.0 shows.
TEST(DateTime, BytesAreLittleEndianDouble) {
  using Bytes = std::array<std::uint8_t, 8>;
  struct Case {
    double value;
    Bytes bytes;
  };
  const Case cases[] = {
      {0.0, {0, 0, 0, 0, 0, 0, 0, 0}},
      {1.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}},
      {-1.25, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF4, 0xBF}},
      {38326.5, {0x00, 0x00, 0x00, 0x00, 0xD0, 0xB6, 0xE2, 0x40}},
  };
  for (const auto& [value, bytes] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(nx::DateTimeToBytes(value), bytes);
    EXPECT_EQ(nx::DateTimeFromBytes(bytes), value);
  }
  // A value with a long binary fraction must also come back bit for bit through the eight bytes.
  const double awkward = nx::ToDateTime({2004, 12, 5, 13, 45, 30, 250});
  EXPECT_EQ(nx::DateTimeFromBytes(nx::DateTimeToBytes(awkward)), awkward);
}

// y gives the year modulo 100 unpadded, yy the same padded to two digits, and three or more y the
// full year. d and M are unpadded, dd and MM padded, ddd and MMM short names, and four or more
// letters full names; gg gives the era. Quoted text is copied as is, two quotes give one quote, a
// quote with no partner runs to the end, and time letters stay plain text.
TEST(DateTimeFormat, DatePictures) {
  const nx::LocaleFormats en;
  const CivilTime march7{2004, 3, 7, 0, 0, 0, 0};   // a Sunday
  const CivilTime dec25{2004, 12, 25, 0, 0, 0, 0};  // a Saturday
  struct Case {
    CivilTime civil;
    const char* picture;
    const char* expected;
  };
  const Case cases[] = {
      {march7, "yyyy-MM-dd", "2004-03-07"},
      {march7, "dd/MM/yyyy", "07/03/2004"},
      {march7, "dd.MM.yyyy", "07.03.2004"},
      {march7, "M/d/yyyy", "3/7/2004"},
      {dec25, "M/d/yyyy", "12/25/2004"},
      {march7, "d MMMM yyyy", "7 March 2004"},
      {march7, "ddd, MMM d yy", "Sun, Mar 7 04"},
      {march7, "dddd", "Sunday"},
      {dec25, "dddddd", "Saturday"},
      {dec25, "MMMMM", "December"},
      {march7, "y|yy|yyy|yyyy|yyyyy", "4|04|2004|2004|2004"},
      {{1999, 1, 1, 0, 0, 0, 0}, "y", "99"},
      {march7, "gg yyyy", "A.D. 2004"},
      {march7, "'Week' d", "Week 7"},
      {march7, "'dd MM' d", "dd MM 7"},
      {march7, "'it''s' d", "it's 7"},
      {march7, "d''M", "7'3"},
      {march7, "d 'open", "7 open"},
      {march7, "hh:mm d-x-M", "hh:mm 7-x-3"},  // time letters are plain text here
      {march7, "", ""},
  };
  for (const auto& [civil, picture, expected] : cases) {
    SCOPED_TRACE(picture);
    EXPECT_EQ(nx::FormatDatePicture(civil, picture, en), expected);
  }
}

// h is the 12-hour clock, where hours 0 and 12 both show 12, and H is the 24-hour clock. Doubled
// letters pad to two digits and longer runs act like two. t gives the first character of the AM or
// PM text and tt the whole of it.
TEST(DateTimeFormat, TimePictures) {
  const nx::LocaleFormats en;
  const CivilTime earlyMorning{2004, 3, 7, 0, 5, 9, 0};
  const CivilTime noon{2004, 3, 7, 12, 0, 0, 0};
  const CivilTime lateEvening{2004, 3, 7, 23, 59, 59, 0};
  struct Case {
    CivilTime civil;
    const char* picture;
    const char* expected;
  };
  const Case cases[] = {
      {earlyMorning, "h:mm:ss tt", "12:05:09 AM"},
      {noon, "h:mm:ss tt", "12:00:00 PM"},
      {lateEvening, "h:mm:ss tt", "11:59:59 PM"},
      {earlyMorning, "HH:mm:ss", "00:05:09"},
      {noon, "HH:mm:ss", "12:00:00"},
      {lateEvening, "HH:mm:ss", "23:59:59"},
      {earlyMorning, "H:m:s", "0:5:9"},
      {{2004, 3, 7, 9, 0, 0, 0}, "hh", "09"},
      {earlyMorning, "t", "A"},
      {lateEvening, "t", "P"},
      {earlyMorning, "hhh:mmm:sss ttt", "12:05:09 AM"},
      {noon, "'at' H 'o''clock'", "at 12 o'clock"},
      {noon, "H dd.MM", "12 dd.MM"},  // date letters are plain text here
  };
  for (const auto& [civil, picture, expected] : cases) {
    SCOPED_TRACE(picture);
    EXPECT_EQ(nx::FormatTimePicture(civil, picture, en), expected);
  }
}

// Names and the AM and PM texts come from LocaleFormats fields indexed from 0, so March is
// monthNames[2] and Sunday is dayAbbrevs[0].
TEST(DateTimeFormat, UsesLocaleTexts) {
  nx::LocaleFormats zh;
  zh.am = "上午";
  zh.pm = "下午";
  zh.monthNames[2] = "三月";
  zh.dayAbbrevs[0] = "周日";
  const CivilTime c{2004, 3, 7, 8, 0, 0, 0};
  EXPECT_EQ(nx::FormatDatePicture(c, "MMMM ddd", zh), "三月 周日");
  EXPECT_EQ(nx::FormatTimePicture(c, "tt h", zh), "上午 8");
  EXPECT_EQ(nx::FormatTimePicture(c, "t", zh), "上");  // a whole character, not a byte
}

// FormatDateTime writes the locale's shortDate picture, a space and its longTime picture; the
// default locale puts the month first and uses a 12-hour clock.
TEST(DateTimeFormat, FormatsDateTimeValues) {
  const nx::LocaleFormats en;
  nx::LocaleFormats de;
  de.shortDate = "dd.MM.yyyy";
  de.longTime = "HH:mm:ss";
  const double value = nx::ToDateTime({2004, 12, 5, 13, 45, 30, 0});

  EXPECT_EQ(nx::FormatShortDate(value, en), "12/5/2004");
  EXPECT_EQ(nx::FormatLongTime(value, en), "1:45:30 PM");
  EXPECT_EQ(nx::FormatDateTime(value, en), "12/5/2004 1:45:30 PM");
  EXPECT_EQ(nx::FormatDateTime(value, de), "05.12.2004 13:45:30");
  // The rounding carry must move the date along with the time.
  EXPECT_EQ(nx::FormatDateTime(38353.0 - 0.4 * kOneMs, de), "01.01.2005 00:00:00");
}

// Only slashes and backslashes turn into hyphens; dots and digits stay as they are.
TEST(DateTimeFormat, FileNameSafeDate) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"12/05/2004", "12-05-2004"},
      {"2004\\12\\05", "2004-12-05"},
      {"05.12.2004", "05.12.2004"},
      {"5/12\\2004", "5-12-2004"},
      {"", ""},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(nx::FileNameSafeDate(text), expected);
  }
}

}  // namespace

namespace nx {

// Every moment must come back exactly under every pair of pictures, including full day names,
// quoted literals and a one-letter AM/PM mark.
TEST(DateTimeText, ReadsBackWhatItWritesUnderManyFormats) {
  struct Case {
    const char* shortDate;
    const char* longTime;
  } cases[] = {{"M/d/yyyy", "h:mm:ss tt"}, {"dd.MM.yyyy", "HH:mm:ss"}, {"yyyy-MM-dd", "H:mm:ss"},
               {"d MMMM yyyy", "hh:mm:ss t"}, {"dddd, d. MMM yy", "HH' h 'mm' min 'ss"}};
  const DateTime moments[] = {ToDateTime({2026, 12, 12, 17, 5, 9, 0}), ToDateTime({2004, 1, 2, 0, 0, 0, 0}),
                              ToDateTime({1999, 11, 30, 12, 0, 1, 0}), ToDateTime({2031, 7, 4, 0, 0, 2, 0})};
  for (const Case& format : cases) {
    LocaleFormats locale;
    locale.shortDate = format.shortDate;
    locale.longTime = format.longTime;
    for (DateTime moment : moments) {
      std::string text = DateTimeText(moment, locale);
      auto back = ParseDateTimeText(text, locale);
      ASSERT_TRUE(back) << text;
      EXPECT_DOUBLE_EQ(*back, moment) << text;
    }
  }
  LocaleFormats us;
  // Midnight prints the date alone, which the round trip above shows the parser also reads back.
  EXPECT_EQ(DateTimeText(ToDateTime({2004, 1, 2, 0, 0, 0, 0}), us), "1/2/2004");  // midnight: no time
  EXPECT_EQ(DateTimeText(ToDateTime({2004, 1, 2, 13, 4, 5, 0}), us), "1/2/2004 1:04:05 PM");
}

// Only text the locale's own pictures could write is accepted. Refused are other separators or
// orders, month 13, hour 13 with PM, a missing or extra part, a doubled space, brackets, an
// impossible day, and hour 0 with AM, which h never writes.
TEST(DateTimeText, RefusesTextsOtherFormatsWrote) {
  LocaleFormats us;  // M/d/yyyy h:mm:ss tt
  LocaleFormats german;
  german.shortDate = "dd.MM.yyyy";
  german.longTime = "HH:mm:ss";
  for (const char* text : {"12.12.2026 17:05:09", "2026-12-12 17:05:09", "13/1/2026 1:00:00 PM", "1/2/2004 13:04:05 PM",
                           "1/2/2004 1:04:05", "1/2/2004 1:04:05 PM x", "1/2/2004  1:04:05 PM", "", "[1/2/2004]",
                           "2/30/2004", "1/2/2004 0:00:00 AM"})
    EXPECT_FALSE(ParseDateTimeText(text, us)) << text;
  EXPECT_FALSE(ParseDateTimeText("1/2/2004 1:04:05 PM", german));
  // The same text is refused or accepted depending only on the locale that reads it.
  EXPECT_FALSE(ParseDateTimeText("02.01.2004 13:04:05", us));
  EXPECT_TRUE(ParseDateTimeText("02.01.2004 13:04:05", german));
}

}  // namespace nx
