#include "host/security_info.h"

#include <gtest/gtest.h>

#include "velmora/com_error.h"

namespace velmora::host {
namespace {

TEST(SecurityInfoTest, ReadsTheUserIdPair) {
  struct Case {
    const char* props;
    int32_t expected;
  };
  const Case cases[] = {
      {"ConnectString={Provider=x;UserID=99};LANGUAGE=CHS;UserID=7", 7},
      {"userid= 42 ;LANGUAGE=EN", 42},
      {"UserID={-3}", -3},
      {"UserID=2147483647", 2147483647},
      {"UserID=7.5", 8},  // rounded as the host converts: to the nearest, ties to even
      {"UserID=6.5", 6},
  };
  SecurityInfo security;
  for (const auto& c : cases) EXPECT_EQ(security.GetCurrentUserID(c.props), c.expected) << c.props;
}

TEST(SecurityInfoTest, MissingOrMalformedUserIdIsAClearError) {
  SecurityInfo security;
  for (const char* props : {"", "LANGUAGE=CHS", "ConnectString={UserID=5}", "UserID=", "UserID=abc", "UserID=1.5.2",
                            "UserID=2147483648", "=1;UserID=5"}) {
    try {
      security.GetCurrentUserID(props);
      ADD_FAILURE() << props;
    } catch (const ComError& e) {
      EXPECT_EQ(e.Source(), "Quessel.SecurityInfo");
      EXPECT_NE(e.Description().find("UserID"), std::string::npos) << props;
    }
  }
}

TEST(SecurityInfoTest, LateBoundThroughTheRegistry) {
  auto security = CreateObject("Quessel.SecurityInfo");
  EXPECT_EQ(CallByName(security, "GetCurrentUserID", InvokeKind::kMethod, {"UserID=12"}), Variant(12));
}

}  // namespace
}  // namespace velmora::host
