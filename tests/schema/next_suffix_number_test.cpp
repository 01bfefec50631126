#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ado/connection.h"
#include "ado/scratch_database.h"
#include "schema/next_suffix_number.h"
#include "velmora/com_error.h"

namespace velmora::schema {
namespace {

int32_t NextOf(std::vector<Variant> values, std::string_view prefix) {
  return NextSuffixFromValues(values, prefix);
}

int32_t ErrorNumberOf(std::vector<Variant> values, std::string_view prefix) {
  try {
    NextSuffixFromValues(values, prefix);
  } catch (const ComError& error) {
    return error.Number();
  }
  return 0;
}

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
    std::vector<Variant> values;
    std::string_view prefix;
    int32_t expected;
  };
  const std::vector<Case> cases{
      {{"HRMS_UserTable_3", "HRMS_UserTable_10", "HRMS_UserTable_x"}, "HRMS_UserTable_", 11},
      {{}, "HRMS_UserTable_", 1},
      {{"HRMS_UserTable_"}, "HRMS_UserTable_", 1},  // an empty part is no number
      // LIKE's "_" lets look-alikes through; they count by their part after the prefix length.
      {{"HRMS_UserTableX7", "hrms_usertable_5"}, "HRMS_UserTable_", 8},
      // Numeric parts round to the nearest whole number, ties to even; negatives never win.
      {{"HRMS_UserField_4.5", "HRMS_UserField_2.5", "HRMS_UserField_-9"}, "HRMS_UserField_", 5},
      {{"HRMS_UserField_32767"}, "HRMS_UserField_", 32768},  // the sum is 32 bit
      // The prefix is counted in characters, not bytes.
      {{"字段12", "字段", "字段二"}, "字段", 13},
      {{"Field3"}, "Field", 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextOf(c.values, c.prefix), c.expected)
        << (c.values.empty() ? std::string("(none)") : c.values.front().ToString());
  }
}

TEST(NextSuffixNumberTest, OverflowAndNullAreErrors) {
  EXPECT_EQ(ErrorNumberOf({"HRMS_UserTable_3", "HRMS_UserTable_32768"}, "HRMS_UserTable_"), kErrOverflow);
  EXPECT_EQ(ErrorNumberOf({"HRMS_UserTable_32767.5"}, "HRMS_UserTable_"), kErrOverflow);
  EXPECT_EQ(ErrorNumberOf({"HRMS_UserTable_3", Variant::Null()}, "HRMS_UserTable_"), kErrInvalidUseOfNull);
}

TEST(NextSuffixNumberTest, ReadsTheCandidatesFromTheDatabase) {
  testing::ScratchDatabase scratch;
  auto connection = ado::Connection::Create();
  connection->Open(scratch.ConnectString() + ";Create=True");
  connection->Execute("CREATE TABLE HRMS_Tables (sys_table_name nvarchar(128) NULL)");
  EXPECT_EQ(NextSuffixNumber(*connection, "sys_table_name", "HRMS_UserTable_", "HRMS_Tables", false), 1);
  for (const char* name : {"HRMS_UserTable_2", "HRMS_UserTable_9", "Hm_Employees"}) {
    connection->Execute(std::string("INSERT INTO HRMS_Tables (sys_table_name) VALUES ('") + name + "')");
  }
  EXPECT_EQ(NextSuffixNumber(*connection, "sys_table_name", "HRMS_UserTable_", "HRMS_Tables", false), 10);
  connection->Execute("INSERT INTO HRMS_Tables (sys_table_name) VALUES (NULL)");
  EXPECT_EQ(NextSuffixNumber(*connection, "sys_table_name", "HRMS_UserTable_", "HRMS_Tables", false), 10)
      << "a Null does not match LIKE, so it is never read";
}

}  // namespace
}  // namespace velmora::schema
