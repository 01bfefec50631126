// clsSysParamsInfo: whose client address a caller gets, and how the caller's number is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admin/user_id.h"
#include "support/demo_database_test.h"
#include "velmora/cls_sys_params_info.h"

namespace velmora::admin::testing {
namespace {

TEST(UserIdFromPropertiesTest, ReadsTheRawStringWhereverThePairStands) {
  struct Case {
    const char* props;
    int32_t user;
  };
  const Case cases[] = {
      {"ConnectString={Data Source=x};UserID=7;LANGUAGE=CHS", 7},
      {"LANGUAGE=CHS;userid= 42 ;", 42},
      {"LANGUAGE=CHS;UserID=-3", -3},
      {"ConnectString={UserID=9;Data Source=x};UserID=7;", 9},  // the first occurrence, inside braces too
      // A fraction rounds as the host's integer conversion does: to the nearest, ties to even.
      {"UserID=7.5;", 8},
      {"UserID=6.5;", 6},
      {"UserID= 7.4 ;", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(UserIdFromProperties(c.props), c.user) << c.props;
}

TEST(UserIdFromPropertiesTest, RefusesAMissingOrUnreadableNumber) {
  for (const char* props : {"LANGUAGE=CHS", "UserID=;", "UserID=seven;", "UserID=7.5x;", "UserID=99999999999;"}) {
    try {
      UserIdFromProperties(props);
      ADD_FAILURE() << props;
    } catch (const ComError& error) {
      EXPECT_EQ(error.Number(), 5) << props;
      EXPECT_NE(error.Description().find("user"), std::string::npos) << error.Description();
    }
  }
}

class ClickOnceTest : public velmora::testing::DemoDatabaseTest {
 protected:
  void SetUp() override {
    DemoDatabaseTest::SetUp();
    if (IsSkipped()) return;
    db_ = MakeDatabase("hr.db");
    Exec(db_, "DELETE FROM T_UserDataFlowProfile WHERE FName = 'HRCLIENTURL'");
  }
  void Rows(const std::vector<std::pair<int, const char*>>& rows) const {
    Exec(db_, "DELETE FROM T_UserDataFlowProfile WHERE FName = 'HRCLIENTURL'");
    for (const auto& [user, url] : rows) {
      std::string value = url ? "'" + std::string(url) + "'" : "NULL";
      Exec(db_, "INSERT INTO T_UserDataFlowProfile (FUserID, FName, FValue) VALUES (" + std::to_string(user) +
                    ", 'HRCLIENTURL', " + value + ")");
    }
  }

  std::string db_;
  clsSysParamsInfo info_;
};

TEST_P(ClickOnceTest, CallersOwnRowThenDefaultUserThenFirstRow) {
  struct Case {
    std::vector<std::pair<int, const char*>> rows;
    const char* expected;
  };
  const Case cases[] = {
      {{{16394, "http://default"}, {7, "http://seven"}}, "http://seven"},
      {{{16394, "http://default"}, {8, "http://eight"}}, "http://default"},
      {{{8, "http://eight"}, {16394, "http://d1"}, {16394, "http://d2"}}, "http://d2"},
      {{{8, "http://eight"}, {9, "http://nine"}}, "http://eight"},
      {{}, ""},
      {{{7, nullptr}}, ""},
  };
  for (const Case& c : cases) {
    Rows(c.rows);
    EXPECT_EQ(info_.GetClickOnceURL(DsnOf(db_)), c.expected) << c.rows.size() << " rows";
  }
}

TEST_P(ClickOnceTest, WithoutAUserNumberTheCallFails) {
  Rows({{16394, "http://default"}});
  ComError error = Raised([&] { info_.GetClickOnceURL("ConnectString={" + ConnectStringOf(db_) + "}"); });
  EXPECT_EQ(error.Number(), 5);
  EXPECT_NE(error.Description().find("UserID"), std::string::npos);
}

VELMORA_INSTANTIATE_ON_BACKENDS(ClickOnceTest);

}  // namespace
}  // namespace velmora::admin::testing
