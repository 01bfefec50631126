#include "host/object_context.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/dispatch.h"
#include "velmora/com_error.h"

namespace velmora::host {
namespace {

using Events = std::vector<std::string>;

// A database session that records what the activity did with it.
class FakeSession : public TransactionResource {
 public:
  FakeSession(Events& events, std::string name, bool refuse_commit = false)
      : events_(events), name_(std::move(name)), refuse_commit_(refuse_commit) {}
  void Commit() override {
    if (refuse_commit_) throw ComError(kErrDatabase, "db", "the disk is full");
    events_.push_back("commit " + name_);
  }
  void Rollback() noexcept override { events_.push_back("rollback " + name_); }

 private:
  Events& events_;
  std::string name_;
  bool refuse_commit_;
};

// A small class with the shape of the dictionary's public methods: a scope, a write that joins
// the activity's transaction when there is one, votes, and nested public calls.
class FakeTableClass {
 public:
  explicit FakeTableClass(TransactionAttribute attribute, ErrorOutcome on_error = ErrorOutcome::kRollBack)
      : attribute_(attribute), on_error_(on_error) {}

  void Call(const std::function<void(Activity&)>& body) {
    CallScope scope(attribute_, on_error_);
    body(scope.activity());
    scope.Finish();
  }

  // A write on database `db`: enlists its session once per activity.
  void Write(Activity& activity, const std::string& db = "db", bool refuse_commit = false) {
    ++writes_;
    if (activity.Transactional() && !activity.FindResource(db)) {
      activity.Enlist(db, std::make_shared<FakeSession>(events_, db, refuse_commit));
    }
  }

  // A nested public call that writes and votes SetComplete, as the operator stamp does.
  void NestedStamp() {
    Call([&](Activity& a) {
      Write(a);
      a.SetComplete();
    });
  }

  Events events_;
  int writes_ = 0;

 private:
  TransactionAttribute attribute_;
  ErrorOutcome on_error_;
};

struct Case {
  const char* name;
  ErrorOutcome on_error;
  std::function<void(FakeTableClass&, Activity&)> body;
  Events expected;
  Outcome outcome;
};

TEST(ObjectContextTest, OutcomeOfTheOutermostCall) {
  auto fail = [] { throw ComError(kErrInvalidProcedureCall, "t", "refused"); };
  const Case cases[] = {
      {"abort, nested complete, success: the last vote commits", ErrorOutcome::kRollBack,
       [](FakeTableClass& c, Activity& a) {
         a.SetAbort();
         c.Write(a);
         c.NestedStamp();
       },
       {"commit db"}, Outcome::kCommitted},
      {"an error after a nested complete still rolls back", ErrorOutcome::kRollBack,
       [&](FakeTableClass& c, Activity& a) {
         a.SetAbort();
         c.NestedStamp();
         c.Write(a);
         fail();
       },
       {"rollback db"}, Outcome::kRolledBack},
      {"keep votes on error: the nested complete stands", ErrorOutcome::kKeepVotesOnError,
       [&](FakeTableClass& c, Activity& a) {
         a.SetAbort();
         c.NestedStamp();
         fail();
       },
       {"commit db"}, Outcome::kCommitted},
      {"keep votes on error: a standing abort rolls back", ErrorOutcome::kKeepVotesOnError,
       [&](FakeTableClass& c, Activity& a) {
         c.NestedStamp();
         a.SetAbort();
         fail();
       },
       {"rollback db"}, Outcome::kRolledBack},
      {"no vote commits", ErrorOutcome::kRollBack, [](FakeTableClass& c, Activity& a) { c.Write(a); },
       {"commit db"}, Outcome::kCommitted},
      {"a last abort rolls back without an error", ErrorOutcome::kRollBack,
       [](FakeTableClass& c, Activity& a) {
         c.NestedStamp();
         a.SetAbort();
       },
       {"rollback db"}, Outcome::kRolledBack},
      {"nothing written: no outcome", ErrorOutcome::kRollBack, [](FakeTableClass&, Activity& a) { a.SetComplete(); },
       {}, Outcome::kNone},
  };
  for (const auto& c : cases) {
    FakeTableClass table(TransactionAttribute::kRequired, c.on_error);
    ResetLastCallOutcome();
    try {
      table.Call([&](Activity& a) { c.body(table, a); });
    } catch (const ComError&) {
    }
    EXPECT_EQ(table.events_, c.expected) << c.name;
    EXPECT_EQ(LastCallOutcome(), c.outcome) << c.name;
    EXPECT_EQ(Activity::Current(), nullptr) << c.name;
  }
}

TEST(ObjectContextTest, NestedCallsShareOneActivityAndOneSession) {
  FakeTableClass table(TransactionAttribute::kRequired);
  Activity* outer = nullptr;
  table.Call([&](Activity& a) {
    outer = &a;
    EXPECT_EQ(Activity::Current(), &a);
    table.Write(a);
    table.Call([&](Activity& inner) { EXPECT_EQ(&inner, outer); });
    table.NestedStamp();
  });
  EXPECT_EQ(table.events_, Events{"commit db"});
  EXPECT_EQ(OutcomeText(LastCallOutcome()), "committed");
}

// A class created through the activity: its public method votes SetComplete on entry.
class Voter : public Dispatchable<Voter> {
 public:
  static const DispatchTable<Voter>& Dispatch() {
    static const auto table = DispatchTable<Voter>().Method("Vote", {}, ValueKind::kNone, [](Voter&, Args&) {
      CallScope scope(TransactionAttribute::kSupported);
      scope.activity().SetComplete();
      scope.Finish();
      return Variant();
    });
    return table;
  }
  std::string_view TypeName() const override { return "Voter"; }
};
VELMORA_REGISTER_DISPATCH_CLASS("Test.Voter", Voter);

TEST(ObjectContextTest, ObjectsCreatedThroughTheActivityVoteInIt) {
  FakeTableClass table(TransactionAttribute::kRequired);
  table.Call([&](Activity& a) {
    a.SetAbort();
    table.Write(a);
    CallByName(a.CreateInstance("Test.Voter"), "Vote", InvokeKind::kMethod);
    EXPECT_EQ(a.LastVote(), Vote::kComplete);
  });
  EXPECT_EQ(table.events_, Events{"commit db"});
}

TEST(ObjectContextTest, ClassWithoutTransactionsNeverEnlists) {
  FakeTableClass table(TransactionAttribute::kNotSupported);
  table.Call([&](Activity& a) {
    EXPECT_FALSE(a.Transactional());
    table.Write(a);
    a.SetAbort();
    EXPECT_THROW(a.Enlist("db", std::make_shared<FakeSession>(table.events_, "db")), std::logic_error);
  });
  EXPECT_EQ(table.writes_, 1);
  EXPECT_TRUE(table.events_.empty());
  EXPECT_EQ(OutcomeText(LastCallOutcome()), "none");

  // Called from inside a transaction it still runs on its own, and the caller's work is kept.
  FakeTableClass caller(TransactionAttribute::kRequired);
  caller.Call([&](Activity& a) {
    EXPECT_TRUE(a.Transactional());
    caller.Write(a);
    table.Call([&](Activity& inner) {
      EXPECT_FALSE(inner.Transactional());
      inner.SetAbort();
    });
    EXPECT_EQ(Activity::Current(), &a);
  });
  EXPECT_EQ(caller.events_, Events{"commit db"});
}

// A class that supports transactions starts none of its own; inside a caller's transaction it
// joins it, so its vote counts there.
TEST(ObjectContextTest, SupportedClassJoinsATransactionButStartsNone) {
  FakeTableClass supported(TransactionAttribute::kSupported);
  supported.Call([&](Activity& a) {
    EXPECT_FALSE(a.Transactional());
    supported.Write(a);
    a.SetAbort();
  });
  EXPECT_TRUE(supported.events_.empty());
  EXPECT_EQ(OutcomeText(LastCallOutcome()), "none");

  FakeTableClass caller(TransactionAttribute::kRequired);
  caller.Call([&](Activity& a) {
    caller.Write(a);
    supported.Call([&](Activity& inner) {
      EXPECT_EQ(&inner, &a);
      inner.SetAbort();
    });
  });
  EXPECT_EQ(caller.events_, Events{"rollback db"});
}

TEST(ObjectContextTest, RefusedCommitSurfacesFromFinishAndRollsBackTheRest) {
  FakeTableClass table(TransactionAttribute::kRequired);
  try {
    table.Call([&](Activity& a) {
      table.Write(a, "first", /*refuse_commit=*/true);
      table.Write(a, "second");
    });
    ADD_FAILURE() << "the refused commit was not reported";
  } catch (const ComError& e) {
    EXPECT_EQ(e.Description(), "the disk is full");
  }
  EXPECT_EQ(table.events_, (Events{"rollback first", "rollback second"}));
  EXPECT_EQ(LastCallOutcome(), Outcome::kRolledBack);
  EXPECT_EQ(Activity::Current(), nullptr);
}

}  // namespace
}  // namespace velmora::host
