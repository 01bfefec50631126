// The handler of a public method as its frame facts describe it: what it raises for what it
// caught, and the vote it casts first.
#include "frame/method_call.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "velmora/com_error.h"

namespace velmora::frame {
namespace {

using host::TransactionAttribute;
using host::Vote;

struct HandlerCase {
  const char* name;
  MethodFrame method;
  int32_t number;
  const char* source;
  const char* description;
  Vote vote;
};

TEST(MethodCallTest, HandlerRaisesInTheMethodsFormAfterItsVote) {
  constexpr TransactionAttribute kRequired = TransactionAttribute::kRequired;
  const HandlerCase cases[] = {
      {"no handler", {.attribute = kRequired, .entry_vote = Vote::kAbort}, kErrDatabase, "Provider", "no table", Vote::kAbort},
      {"handler",
       {.attribute = kRequired, .error_form = ErrorForm::kHandler, .source = "Velmora.C::M"},
       kErrInvalidProcedureCall, "Velmora.C::M", "no table", Vote::kAbort},
      {"handler with advice, caught number, no vote",
       {.attribute = kRequired,
        .error_form = ErrorForm::kHandler,
        .source = "Velmora.C.M",
        .lead = "advice: ",
        .keep_number = true,
        .handler_vote = Vote::kNone},
       kErrDatabase, "Velmora.C.M", "advice: no table", Vote::kAbort},
      {"located",
       {.attribute = kRequired, .error_form = ErrorForm::kLocated, .source = "C.M", .lead = "failed", .handler_vote = Vote::kComplete},
       kErrInvalidProcedureCall, "C.M\r\n-2147217900\r\nno table", "failed", Vote::kComplete},
      {"located without the caught description",
       {.attribute = kRequired, .error_form = ErrorForm::kLocated, .source = "C.M", .located_with_description = false},
       kErrInvalidProcedureCall, "C.M\r\n-2147217900\r\n", "no table", Vote::kAbort},
  };
  for (const HandlerCase& c : cases) {
    SCOPED_TRACE(c.name);
    PublicObject object;
    MethodCall call(object, c.method);  // the scope only: no entry vote, no connection
    call.SetAbort();
    try {
      call.Guard([] { throw ComError(kErrDatabase, "Provider", "no table"); });
      ADD_FAILURE() << "Guard let the call go on";
    } catch (const ComError& raised) {
      EXPECT_EQ(raised.Number(), c.number);
      EXPECT_EQ(raised.Source(), c.source);
      EXPECT_EQ(raised.Description(), c.description);
    }
    EXPECT_EQ(call.Activity().LastVote(), c.vote);
  }
}

TEST(MethodCallTest, AFaultOfTheComponentReachesTheHandlerAsNumber51) {
  PublicObject object;
  MethodCall call(object, {.attribute = TransactionAttribute::kSupported});
  try {
    call.Guard([] { throw std::logic_error("broken"); });
    ADD_FAILURE() << "Guard let the call go on";
  } catch (const ComError& raised) {
    EXPECT_EQ(raised.Number(), kErrInternal);
    EXPECT_EQ(raised.Description(), "Internal error: broken");
  }
}

}  // namespace
}  // namespace velmora::frame
