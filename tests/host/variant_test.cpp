#include "velmora/variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "velmora/com_error.h"
#include "velmora/host_dictionary.h"

namespace velmora {
namespace {

// The error number a conversion raises, or 0 when it succeeds.
int ErrorOf(const std::function<void()>& conversion) {
  try {
    conversion();
  } catch (const ComError& e) {
    EXPECT_FALSE(e.Description().empty());
    return e.Number();
  }
  return 0;
}

Decimal Dec(const char* text) {
  Decimal d;
  EXPECT_TRUE(Decimal::Parse(text, d)) << text;
  return d;
}

TEST(VariantTest, IntegerConversionsRoundTiesToEven) {
  struct Case {
    Variant input;
    int32_t expected;
  };
  const Case cases[] = {
      {2.5, 2},         {3.5, 4},         {-2.5, -2},       {-3.5, -4},       {2.4999, 2},
      {"2.5", 2},       {" 3.5 ", 4},     {"-0.5", 0},      {true, -1},       {false, 0},
      {Variant(), 0},   {Currency{25000}, 2}, {Currency{35000}, 4}, {Dec("2.5"), 2}, {Dec("-7.50"), -8},
      {"1E3", 1000},    {int16_t{-7}, -7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.input.ToInteger(), c.expected) << c.input.ToString();
    EXPECT_EQ(c.input.ToLong(), c.expected) << c.input.ToString();
  }
}

TEST(VariantTest, ConversionErrorsCarryTheRuntimeNumbers) {
  struct Case {
    std::function<void()> conversion;
    int expected;
    const char* what;
  };
  const Case cases[] = {
      {[] { Variant(32767.5).ToInteger(); }, kErrOverflow, "32767.5 rounds to 32768"},
      {[] { Variant(int32_t{-32769}).ToInteger(); }, kErrOverflow, "below the 16-bit range"},
      {[] { Variant(32767.4).ToInteger(); }, 0, "rounds down into range"},
      {[] { Variant(2147483647.5).ToLong(); }, kErrOverflow, "32-bit overflow"},
      {[] { Variant("1e400").ToDouble(); }, kErrOverflow, "beyond a double"},
      {[] { Variant("abc").ToLong(); }, kErrTypeMismatch, "not a number"},
      {[] { Variant("").ToInteger(); }, kErrTypeMismatch, "empty text"},
      {[] { Variant("12abc").ToDouble(); }, kErrTypeMismatch, "trailing letters"},
      {[] { Variant("maybe").ToBool(); }, kErrTypeMismatch, "not a flag"},
      {[] { Variant("2024-13-01").ToDate(); }, kErrTypeMismatch, "no month 13"},
      {[] { Variant(1).ToObject(); }, kErrTypeMismatch, "not an object"},
      {[] { Variant::Null().ToInteger(); }, kErrInvalidUseOfNull, "Null to integer"},
      {[] { Variant::Null().ToString(); }, kErrInvalidUseOfNull, "Null to text"},
      {[] { Variant::Null().ToBool(); }, kErrInvalidUseOfNull, "Null to flag"},
      {[] { Variant::Null().ToDecimal(); }, kErrInvalidUseOfNull, "Null to decimal"},
      {[] { Variant(HostDictionary::Create()).ToLong(); }, kErrTypeMismatch, "object without a value"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.conversion), c.expected) << c.what;
}

TEST(VariantTest, TextForms) {
  struct Case {
    Variant input;
    std::string expected;
  };
  const Case cases[] = {
      {true, "True"},
      {false, "False"},
      {Variant(), ""},
      {int16_t{-12}, "-12"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},
      {-2.5, "-2.5"},
      {100.0, "100"},
      {123456789012345.0, "123456789012345"},
      {1e20, "1E+20"},
      {1.5e-7, "1.5E-07"},
      {Currency{15000}, "1.5"},
      {Currency{-1}, "-0.0001"},
      {Dec("12.340"), "12.34"},
      {Dec("-0.005"), "-0.005"},
      {Date::FromParts(2024, 2, 29, 13, 5, 9), "2024-02-29 13:05:09"},
      {Date::FromParts(1899, 12, 29, 6), "1899-12-29 06:00:00"},
      {Date::FromParts(1900, 1, 1), "1900-01-01 00:00:00"},
      {"文字", "文字"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.input.ToString(), c.expected);
}

TEST(VariantTest, FlagsAndEquality) {
  EXPECT_TRUE(Variant("TRUE").ToBool());
  EXPECT_FALSE(Variant(" false ").ToBool());
  EXPECT_TRUE(Variant("-1").ToBool());
  EXPECT_FALSE(Variant("0").ToBool());
  EXPECT_TRUE(Variant(0.5).ToBool());

  // True is -1: "equals True" and "equals 1" stay different.
  EXPECT_TRUE(Variant(true).VbEquals(Variant(-1)));
  EXPECT_FALSE(Variant(true).VbEquals(Variant(1)));
  EXPECT_FALSE(Variant(int32_t{1}).VbEquals(Variant(true)));
  EXPECT_TRUE(Variant(false).VbEquals(Variant(0)));

  EXPECT_TRUE(Variant(int16_t{2}).VbEquals(Variant(2.0)));
  EXPECT_TRUE(Variant(Dec("1.50")).VbEquals(Variant(Currency{15000})));
  EXPECT_TRUE(Variant("abc").VbEquals(Variant("abc")));
  EXPECT_FALSE(Variant("abc").VbEquals(Variant("ABC")));
  EXPECT_TRUE(Variant("2").VbEquals(Variant(2)));
  EXPECT_FALSE(Variant("x").VbEquals(Variant(0)));
  EXPECT_TRUE(Variant().VbEquals(Variant("")));
  EXPECT_TRUE(Variant().VbEquals(Variant(0)));
  EXPECT_FALSE(Variant::Null().VbEquals(Variant::Null()));

  // Identity keeps kinds apart where the runtime's "=" does not.
  EXPECT_FALSE(Variant(int16_t{2}) == Variant(int32_t{2}));
  EXPECT_TRUE(Variant("a") == Variant(std::string("a")));
}

TEST(VariantTest, ExactKindsAndDates) {
  EXPECT_EQ(Variant("0.1").ToDecimal(), Dec("0.1"));
  EXPECT_EQ(Variant(0.1).ToDecimal(), Dec("0.1"));
  EXPECT_EQ(Variant("79228162514264337593543950335").ToDecimal().ToString(), "79228162514264337593543950335");
  EXPECT_EQ(ErrorOf([] { Variant("79228162514264337593543950336").ToDecimal(); }), kErrOverflow);
  EXPECT_EQ(Dec("-12.340").ToString(), "-12.340");
  Decimal bad;
  EXPECT_FALSE(Decimal::Parse("1.2.3", bad));
  EXPECT_FALSE(Decimal::Parse("", bad));

  EXPECT_EQ(Variant(1.23456).ToCurrency(), Currency{12346});
  EXPECT_EQ(Variant("2.00025").ToCurrency(), Currency{20002});
  EXPECT_EQ(ErrorOf([] { Variant(1e18).ToCurrency(); }), kErrOverflow);

  Date parsed = Variant("2023-07-01 08:30:00").ToDate();
  EXPECT_EQ(parsed, Date::FromParts(2023, 7, 1, 8, 30));
  EXPECT_EQ(Variant(parsed).ToString(), "2023-07-01 08:30:00");
  EXPECT_EQ(Variant(2.5).ToDate().ToString(), "1900-01-01 12:00:00");

  EXPECT_TRUE(Variant(" 12.5 ").IsNumeric());
  EXPECT_FALSE(Variant("12,5").IsNumeric());
  EXPECT_FALSE(Variant::Null().IsNumeric());
}

}  // namespace
}  // namespace velmora
