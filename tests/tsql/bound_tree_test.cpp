// What the binder leaves in the tree for a printer: the function registry's entries.
#include <gtest/gtest.h>

#include "test_database.h"
#include "tsql/binder/function_registry.h"
#include "tsql/engine.h"

namespace velmora::tsql::testing {
namespace {

// Each function with its fewest and its most arguments, of text, integers and money (held
// scaled), runs on SQLite: its spellings name only arguments a call has, and every helper they
// call is registered.
TEST(FunctionRegistryTest, EverySpellingRuns) {
  TestDatabase database;
  Session session = Session::Open(database.Path());
  for (const FunctionInfo& info : AllFunctions()) {
    for (const char* arg : {"'1'", "1", "cast(1 as money)"}) {
      for (int count : {info.min_args, info.max_args}) {
        std::string args = info.star && count == 0 ? "*" : "";
        for (int i = 0; i < count; ++i) args += std::string(i ? ", " : "") + arg;
        std::string call = "select " + std::string(info.name) + "(" + args + ")";
        EXPECT_NO_THROW(session.Execute(call)) << call;
      }
    }
  }
}

}  // namespace
}  // namespace velmora::tsql::testing
