// The journal of the management and permission bridge stand-ins: passwords never reach it.
#include <gtest/gtest.h>

#include "host/bridge_journal.h"

namespace velmora::host {
namespace {

TEST(MaskPasswordValuesTest, EveryPasswordAtAnyDepthOfBraces) {
  struct Case {
    const char* text;
    const char* masked;
  };
  const Case cases[] = {
      {"Data Source=x;Password=s3cret;User ID=sa", "Data Source=x;Password=***;User ID=sa"},
      {"ConnectString={Provider=P;pwd=a=b};LANGUAGE=EN", "ConnectString={Provider=P;pwd=***};LANGUAGE=EN"},
      {" PASSWORD =x", " PASSWORD =***"},
      {"Note=Password=x;A=1", "Note=Password=x;A=1"},  // a value that merely mentions one
      {"no pairs here", "no pairs here"},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskPasswordValues(c.text), c.masked) << c.text;
}

}  // namespace
}  // namespace velmora::host
