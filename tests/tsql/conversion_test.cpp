// Text forms the engine accepts for dates, GUIDs and decimals, and how scripts split on GO
// lines.
#include <gtest/gtest.h>

#include "tsql/exec/script.h"
#include "tsql/types/conversion.h"
#include "tsql/types/date_time.h"
#include "tsql/types/decimal_number.h"

namespace velmora::tsql {
namespace {

TEST(ConversionTest, DateTimeTextForms) {
  struct Case {
    const char* text;
    const char* stored;  // "241": not a date; "242": a date out of range
  };
  // Empty and time-only texts take the base date 1900-01-01. "13:00PM" and "2021-02-29" are well
  // formed but out of range (242), while "2020-01-02 13", an hour without minutes, is not a date
  // at all (241).
  const Case cases[] = {
      {"", "1900-01-01 00:00:00.000"},
      {"2020-01-02", "2020-01-02 00:00:00.000"},
      {"20200102", "2020-01-02 00:00:00.000"},
      {"01/02/2020", "2020-01-02 00:00:00.000"},
      {"2020-01-02 13:04:05.5", "2020-01-02 13:04:05.500"},
      {"2020-01-02T13:04:05", "2020-01-02 13:04:05.000"},
      {"2020-01-02 1:04PM", "2020-01-02 13:04:00.000"},
      {" 2020-01-02 ", "2020-01-02 00:00:00.000"},
      {"2020-01-02 13:04:05:5", "2020-01-02 13:04:05.007"},  // after a colon, milliseconds
      {"13:04", "1900-01-01 13:04:00.000"},
      {"3PM", "1900-01-01 15:00:00.000"},
      {"2020-02-30", "242"},
      {"2021-02-29", "242"},
      {"1700-01-01", "242"},
      {"2020-13-01", "242"},
      {"2020-01-02 25:00", "242"},
      {"2020-01-02 13:00PM", "242"},
      {"not a date", "241"},
      {"2020-01-02 13", "241"},
  };
  for (const Case& c : cases) {
    DateTimeText date = ParseDateTime(c.text, TypeId::kDateTime);
    // Maps the two failure kinds to codes, so one table holds both valid and failing texts.
    std::string got = date.result == DateTextResult::kValid      ? date.stored
                      : date.result == DateTextResult::kNotADate ? "241"
                                                                 : "242";
    EXPECT_EQ(got, c.stored) << c.text;
  }
  // Days count from 1900-01-01, and the fraction gives the time of day: 43829.5 is noon on
  // 2020-01-01, and -0.25 is six hours before day 0, so 18:00 on 1899-12-31. smalldatetime rejects
  // even day -1.
  EXPECT_EQ(DateTimeFromDays(0, TypeId::kDateTime), "1900-01-01 00:00:00.000");
  EXPECT_EQ(DateTimeFromDays(43829.5, TypeId::kDateTime), "2020-01-01 12:00:00.000");
  EXPECT_EQ(DateTimeFromDays(-0.25, TypeId::kDateTime), "1899-12-31 18:00:00.000");
  EXPECT_EQ(DateTimeFromDays(-53691, TypeId::kDateTime), std::nullopt);
  EXPECT_EQ(DateTimeFromDays(-1, TypeId::kSmallDateTime), std::nullopt);
  // The default text pads a one-digit day with a space and uses a 12-hour clock.
  EXPECT_EQ(DateTimeToDefaultText("1900-01-01 00:00:00.000"), "Jan  1 1900 12:00AM");
}

TEST(ConversionTest, GuidTextForms) {
  const std::string canonical = "6E1D1B8A-127D-4F92-AD56-3646A8CF0215";
  // Lower case, braces and trailing spaces are accepted and give the upper-case hyphenated form.
  for (const char* text : {"6e1d1b8a-127d-4f92-ad56-3646a8cf0215", "{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}",
                           "6E1D1B8A-127D-4F92-AD56-3646A8CF0215  "}) {
    EXPECT_EQ(CanonicalGuid(text).value_or("<none>"), canonical) << text;
  }
  // A leading space, an unbalanced brace, missing hyphens or a non-hex digit make the text fail.
  for (const char* text : {"", "{6E1D1B8A-127D-4F92-AD56-3646A8CF0215", "6E1D1B8A127D4F92AD563646A8CF0215",
                           "6E1D1B8A-127D-4F92-AD56-3646A8CF021G", " 6E1D1B8A-127D-4F92-AD56-3646A8CF0215"}) {
    EXPECT_FALSE(CanonicalGuid(text)) << text;
  }
  EXPECT_TRUE(CanonicalGuid(NewGuid()));
}

TEST(ConversionTest, DecimalTextRoundsHalfAwayFromZeroDigitByDigit) {
  struct Case {
    const char* text;
    int scale;
    const char* fixed;
    int significant;  // after the rounding
  };
  // Rounding carries through digits, so 9.995 becomes 10.00. The significant count ignores
  // trailing zeros, which gives 1 for 10 and 1000, and -0.004 loses its sign and has 0 significant
  // digits. The 17+2 digits of the long value give 19.
  const Case cases[] = {
      {"2.345", 2, "2.35", 3},
      {"-2.345", 2, "-2.35", 3},
      {"9.995", 2, "10.00", 1},
      {"-0.004", 2, "0.00", 0},
      {" +.5 ", 0, "1", 1},
      {"1e3", 1, "1000.0", 1},
      {"12345678901234567.891", 2, "12345678901234567.89", 19},
      {"0.1", 20, "0.10000000000000000000", 1},
  };
  for (const Case& c : cases) {
    std::optional<DecimalNumber> number = ParseDecimal(c.text);
    ASSERT_TRUE(number) << c.text;
    EXPECT_EQ(DecimalToText(*number, c.scale), c.fixed) << c.text;
    EXPECT_EQ(SignificantDigits(RoundDecimal(*number, c.scale)), c.significant) << c.text;
  }
  // A lone sign or point, two points, an empty or oversized exponent, or a trailing letter all
  // fail.
  for (const char* text : {"", "-", ".", "1.2.3", "1e", "1e99999", "12a"}) EXPECT_FALSE(ParseDecimal(text)) << text;
  // A double comes back with the digits storage keeps, not its binary expansion.
  EXPECT_EQ(DecimalToText(DecimalOfDouble(0.1), 20), "0.10000000000000000000");
  // Fifteen nines survive exactly, and the parsed text converts back to the same double.
  EXPECT_EQ(DecimalToText(DecimalOfDouble(999999999999999.0), 0), "999999999999999");
  EXPECT_EQ(DecimalToDouble(*ParseDecimal("-9999999999999.99")), -9999999999999.99);
}

TEST(ConversionTest, ScriptsSplitOnGoLinesOnly) {
  // A GO line may be lower case and padded with spaces. "-- GO" and "goto" are not GO lines. Two
  // GO lines in a row, or a final GO, add no empty batch.
  std::vector<std::string> batches = SplitScript("select 1\r\nGO\r\n  go  \nselect 2 -- GO\ngoto\nGO");
  ASSERT_EQ(batches.size(), 2u);
  // A batch keeps the line ending that preceded its GO.
  EXPECT_EQ(batches[0], "select 1\r\n");
  EXPECT_EQ(batches[1], "select 2 -- GO\ngoto\n");
}

}  // namespace
}  // namespace velmora::tsql
