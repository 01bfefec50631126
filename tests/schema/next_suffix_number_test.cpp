#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "schema/next_suffix_number.h"
#include "velmora/com_error.h"

namespace velmora::schema {
namespace {

using Values = std::vector<std::optional<std::string>>;

TEST(NextSuffixNumberTest, Statement) {
  EXPECT_EQ(NextSuffixStatement("sys_table_name", "HRMS_UserTable_", "HRMS_Tables", false),
            "SELECT sys_table_name FROM HRMS_Tables WHERE sys_table_name LIKE 'HRMS_UserTable_%'");
  EXPECT_EQ(NextSuffixStatement("name", "HRMS_UserTable_", "sysobjects", true),
            "SELECT name FROM sysobjects WHERE name LIKE 'HRMS_UserTable_%' AND xtype='U'");
  EXPECT_EQ(NextSuffixStatement("name", "O'Field", "hrms_fields", false),
            "SELECT name FROM hrms_fields WHERE name LIKE 'O''Field%'");
}

TEST(NextSuffixNumberTest, LargestNumberPlusOne) {
  struct Case {
    Values values;
    std::string_view prefix;
    int32_t expected;
  };
  const std::vector<Case> cases{
      {{"HRMS_UserTable_3", "HRMS_UserTable_10", "HRMS_UserTable_x"}, "HRMS_UserTable_", 11},
      {{}, "HRMS_UserTable_", 1},
      {{"HRMS_UserTable_"}, "HRMS_UserTable_", 1},  // an empty part is no number
      // LIKE's "_" lets look-alikes through; they count by their part after the prefix length.
      {{"HRMS_UserTableX7", "hrms_usertable_5"}, "HRMS_UserTable_", 8},
      // Numeric parts round to the nearest whole number, ties to even.
      {{"HRMS_UserField_4.5", "HRMS_UserField_2.5"}, "HRMS_UserField_", 5},
      {{"HRMS_UserField_ 6 ", "HRMS_UserField_-9", "HRMS_UserField_1e1"}, "HRMS_UserField_", 11},
      {{"HRMS_UserField_32767"}, "HRMS_UserField_", 32768},  // the sum is 32 bit
      // The prefix is counted in characters, not bytes.
      {{"字段12", "字段", "字段二"}, "字段", 13},
      {{"Field3"}, "Field", 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextSuffixFromValues(c.values, c.prefix), c.expected)
        << (c.values.empty() ? std::string("(none)") : *c.values.front());
  }
}

TEST(NextSuffixNumberTest, PartBeyondSixteenBitsOverflows) {
  const Values values{"HRMS_UserTable_3", "HRMS_UserTable_32768"};
  try {
    NextSuffixFromValues(values, "HRMS_UserTable_");
    FAIL() << "no error";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), kErrOverflow);
  }
  const Values rounds_up{"HRMS_UserTable_32767.5"};
  EXPECT_THROW(NextSuffixFromValues(rounds_up, "HRMS_UserTable_"), ComError);
}

TEST(NextSuffixNumberTest, NullValueIsAnError) {
  const Values values{"HRMS_UserTable_3", std::nullopt};
  try {
    NextSuffixFromValues(values, "HRMS_UserTable_");
    FAIL() << "no error";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), kErrInvalidUseOfNull);
  }
}

}  // namespace
}  // namespace velmora::schema
