// Identifier text as the provider hands it to callers: braced, upper case, or unchanged when it
// is no identifier.
#include <gtest/gtest.h>

#include "ado/value_conversion.h"

namespace velmora::ado {
namespace {

TEST(FormatGuidTest, BracesAndUpperCasesIdentifiersAndLeavesOtherTextAlone) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"6E1D1B8A-127D-4F92-AD56-3646A8CF0215", "{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}"},
      {"6e1d1b8a-127d-4f92-ad56-3646a8cf0215", "{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}"},
      {"{6e1d1B8A-127D-4F92-AD56-3646A8CF0215}", "{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}"},
      {" 6E1D1B8A-127D-4F92-AD56-3646A8CF0215 ", "{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}"},
      {"6E1D1B8A-127D-4F92-AD56-3646A8CF021G", "6E1D1B8A-127D-4F92-AD56-3646A8CF021G"},
      {"6E1D1B8A0127D-4F92-AD56-3646A8CF0215", "6E1D1B8A0127D-4F92-AD56-3646A8CF0215"},
      {"6E1D1B8A-127D-4F92-AD56-3646A8CF021", "6E1D1B8A-127D-4F92-AD56-3646A8CF021"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatGuid(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
}  // namespace velmora::ado
