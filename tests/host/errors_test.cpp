#include "host/errors.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmora::host {
namespace {

TEST(ErrorFormsTest, GuardHandlerAndLocatedForms) {
  ComError guard = GuardError(MethodSource("Velmora", "DictInfo", "GetTableInfoList"), "refused");
  EXPECT_EQ(guard.Number(), kErrInvalidProcedureCall);
  EXPECT_EQ(guard.Source(), "Velmora.DictInfo::GetTableInfoList");

  ComError caught(kErrDatabase, "Provider", "Invalid object name 'x'.", 208);
  ComError handled = HandlerError(caught, "Velmora.DictUpdate.UpdateReport", " Check the table.");
  EXPECT_EQ(handled.Number(), kErrInvalidProcedureCall);
  EXPECT_EQ(handled.Description(), "Invalid object name 'x'. Check the table.");
  EXPECT_EQ(handled.NativeError(), 208);
  EXPECT_EQ(HandlerError(caught, "s", {}, /*keep_number=*/true).Number(), kErrDatabase);

  ComError located = LocatedError("clsBrennick.DBPlanManageSet", caught, "操作失败!");
  EXPECT_EQ(located.Source(), "clsBrennick.DBPlanManageSet\r\n-2147217900\r\nInvalid object name 'x'.");
  EXPECT_EQ(located.Description(), "操作失败!");
  EXPECT_EQ(LocatedError("loc", caught, "d", false).Source(), "loc\r\n-2147217900\r\n");
}

TEST(ErrorFormsTest, CaughtErrorKeepsComErrorsAndNamesOtherFaults) {
  auto caught = [](auto thrower) {
    try {
      thrower();
    } catch (...) {
      return CaughtError(std::current_exception());
    }
    return ComError(0, "", "");
  };
  EXPECT_EQ(caught([] { throw ComError(13, "s", "d"); }).Number(), 13);
  ComError internal = caught([] { throw std::runtime_error("broken invariant"); });
  EXPECT_EQ(internal.Number(), kErrInternal);
  EXPECT_NE(internal.Description().find("broken invariant"), std::string::npos);
}

}  // namespace
}  // namespace velmora::host
