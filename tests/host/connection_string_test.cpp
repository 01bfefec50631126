// Connection strings as the providers read them, and the passwords hidden with the same reading
// wherever a connection string is shown (statement trace, bridge journals, messages, RetInfo).
#include "host/connection_string.h"

#include <gtest/gtest.h>

namespace velmora::host {
namespace {

TEST(ConnectionStringTest, ReadsPairsBracesAndQuotes) {
  ConnectionString cs("Provider=SQLOLEDB.1; data source = srv ;Password={a;b=c};User ID='sa';"
                      "Initial Catalog=\"h\"\"r;x\"junk;Extra=1");
  EXPECT_EQ(cs.Get("provider"), "SQLOLEDB.1");
  EXPECT_EQ(cs.Get("Data Source"), "srv");
  EXPECT_EQ(cs.Get("PASSWORD"), "a;b=c");
  EXPECT_EQ(cs.Get("User ID"), "sa");
  EXPECT_EQ(cs.Get("Initial Catalog"), "h\"r;x") << "a doubled quote stands for itself; junk is dropped";
  EXPECT_EQ(cs.Get("Extra"), "1");
  EXPECT_EQ(cs.Get("absent"), "");
}

TEST(ConnectionStringTest, MaskPasswordsHidesEveryPasswordAsTheParserReadsIt) {
  struct Case {
    const char* text;
    const char* masked;
  };
  const Case cases[] = {
      {"Provider=SQLOLEDB;User ID=sa;Password=secret;Data Source=x", "Provider=SQLOLEDB;User ID=sa;Password=***;Data Source=x"},
      {"PWD={se;cret};UID=sa", "PWD=***;UID=sa"},
      {"Pwd=\"Head;Tail\";UID=sa", "Pwd=***;UID=sa"},
      {"Pwd='Head;Tail';UID=sa", "Pwd=***;UID=sa"},
      {"Pwd=\"He\"\"ad;Tail\";UID=sa", "Pwd=***;UID=sa"},
      {"Pwd=\"Head;Tail", "Pwd=***"},  // never closed: the rest is the password
      {"Jet OLEDB:Database Password=s3cret;Mode=Share", "Jet OLEDB:Database Password=***;Mode=Share"},
      {" PASSWORD = x", " PASSWORD = ***"},
      {"ConnectString={Provider=P;pwd=a=b};LANGUAGE=EN", "ConnectString={Provider=P;pwd=***};LANGUAGE=EN"},
      {"ConnectString={Provider=P;Pwd='x;y'};UserID=7", "ConnectString={Provider=P;Pwd=***};UserID=7"},
      {"Login failed: Password=x", "Login failed: Password=***"},
      {"Note=Password=x;A=1", "Note=Password=x;A=1"},  // a value that merely mentions one
      {"PasswordHint=blue;A=1", "PasswordHint=blue;A=1"},
      {"no pairs here", "no pairs here"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskPasswords(c.text), c.masked) << c.text;
}

}  // namespace
}  // namespace velmora::host
