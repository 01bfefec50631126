#include "frame/c_parse.h"

#include <gtest/gtest.h>

#include "velmora/com_error.h"

namespace velmora::frame {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Every key that the case expects, and one that must be absent.
struct Case {
  std::string props;
  Pairs expected;
  std::string absent;
};

TEST(CParse, SplitsPropertiesStrings) {
  const Case cases[] = {
      {"", {}, "LANGUAGE"},
      {"ConnectString={a=1;b=2} ;LANGUAGE= chs ", {{"ConnectString", "a=1;b=2"}, {"LANGUAGE", "chs"}}, "a"},
      {"A=1;;B=2", {{"A", "1"}, {";B", "2"}}, "B"},
      {"=1;B=2", {}, "B"},
      {"A=1;B", {{"A", "1"}, {"B", ""}}, "C"},
      {"A=x=y;B=2", {{"A", "x=y"}, {"B", "2"}}, "x"},
      {"A={x;y", {{"A", "x;y"}}, "y"},
      {"A={x}junk;B=2", {{"A", "x"}, {"B", "2"}}, "junk"},
      {"A={  x  };B=\t2\t", {{"A", "x"}, {"B", "\t2\t"}}, ""},
      {"LANGUAGE=EN", {{"language", "EN"}, {"Language", "EN"}}, ""},
  };
  for (const auto& c : cases) {
    CParse parse;
    EXPECT_TRUE(parse.ParseString(c.props));
    EXPECT_EQ(parse.PropsString(), c.props);
    for (const auto& [key, value] : c.expected) EXPECT_EQ(parse.GetProperty(key), value) << c.props << " / " << key;
    if (!c.absent.empty()) {
      EXPECT_EQ(parse.GetProperty(c.absent), "") << c.props;
    }
  }
}

TEST(CParse, DuplicateKeyFailsAndReparseStartsAfresh) {
  CParse parse;
  try {
    parse.ParseString("A=1;a=2");
    FAIL();
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), kErrDuplicateKey);
    EXPECT_NE(error.Description().find("\"a\""), std::string::npos) << error.Description();
  }
  parse.ParseString("ConnectString={Provider=X};LANGUAGE=cht");
  EXPECT_EQ(parse.ConStr(), "Provider=X");
  EXPECT_EQ(parse.LanguageID(), "cht");
  parse.ParseString("B=2");
  EXPECT_EQ(parse.ConStr(), "");
  EXPECT_EQ(parse.GetProperty("b"), "2");
}

}  // namespace
}  // namespace velmora::frame
