/*
 * Sessions opened through the recording provider pass each statement to the one RecordingDatabase,
 * tagged with whether their activity was transactional when they opened. The database records the
 * statement and answers it from its rules, then from its script, else with an empty result.
 * Enlisted statements wait in a pending list until the RecordingTransaction enlisted in the
 * activity reports commit or rollback. The provider exists only once Instance() has run, which is
 * why ConnectString() calls it first.
 */
#include "support/recording_database.h"

#include <memory>

#include "ado/errors.h"
#include "ado/provider.h"
#include "host/object_context.h"

namespace velmora::testing {
namespace {

// Serves both as the registered provider name and as the key of the activity's transaction
// resource, so each activity holds at most one RecordingTransaction.
constexpr std::string_view kProviderName = "Velmora.Recording";
constexpr int32_t kRefusalNativeError = 8169;

// Reports the activity's outcome to the shared database, which moves or discards the pending
// statements of every enlisted session at once.
class RecordingTransaction : public host::TransactionResource {
 public:
  void Commit() override { RecordingDatabase::Instance().EndTransaction(true); }
  void Rollback() noexcept override { RecordingDatabase::Instance().EndTransaction(false); }
};

class RecordingSession : public ado::Session {
 public:
  // The enlisted flag is fixed when the session opens; a session opened outside a transaction
  // stays unenlisted even if it is used inside one later.
  explicit RecordingSession(bool enlisted) : enlisted_(enlisted) {}
  std::optional<ado::ResultSet> Execute(std::string_view sql) override {
    return RecordingDatabase::Instance().Execute(sql, enlisted_);
  }
  // Procedure calls are neither recorded nor answered.
  void ExecuteProcedure(std::string_view, const std::vector<Variant>&) override {}
  std::string_view ErrorSource() const override { return kErrorSource; }

 private:
  bool enlisted_;
};

// Opens sessions that enlist in the caller's transaction, when there is one.
class RecordingProvider : public ado::Provider {
 public:
  std::unique_ptr<ado::Session> Open(const host::ConnectionString&) override {
    host::Activity* activity = host::Activity::Current();
    const bool enlisted = activity != nullptr && activity->Transactional();
    // A second session in the same transactional activity finds the resource already there and
    // reuses it instead of enlisting another.
    if (enlisted && !activity->FindResource(kProviderName)) {
      activity->Enlist(std::string(kProviderName), std::make_shared<RecordingTransaction>());
    }
    return std::make_unique<RecordingSession>(enlisted);
  }
};

// Values are appended in one flat sequence, row after row, and the row store is sized by the
// column count; for example, columns {A, B} with rows {1, 2} and {3, 4} append 1, 2, 3, 4.
ado::ResultSet ResultOf(const Answer& answer) {
  ado::ResultSet result;
  for (const std::string& name : answer.columns) result.columns.push_back(ado::ColumnInfo{name});
  result.rows = ado::RowStore(result.columns.size());
  for (const auto& row : answer.rows) {
    for (const Variant& value : row) result.rows.Append(value);
  }
  return result;
}

}  // namespace

Answer Row(std::initializer_list<std::pair<std::string, Variant>> values) {
  Answer answer;
  answer.rows.emplace_back();
  for (const auto& [name, value] : values) {
    answer.columns.push_back(name);
    answer.rows.back().push_back(value);
  }
  return answer;
}

Answer Rows(std::vector<std::string> columns, std::vector<std::vector<Variant>> rows) {
  return Answer{std::move(columns), std::move(rows), {}};
}

// No columns and no rows, so ResultOf builds a result with zero columns.
Answer NoRow() { return Answer{}; }

// Only the refusal is set, and Execute raises it before the statement can become pending.
Answer Refused(std::string message) { return Answer{{}, {}, std::move(message)}; }

// A function-local static, built on the first call; its constructor registers the provider.
RecordingDatabase& RecordingDatabase::Instance() {
  static RecordingDatabase database;
  return database;
}

RecordingDatabase::RecordingDatabase() {
  ado::RegisterProvider(std::string(kProviderName), std::make_shared<RecordingProvider>());
}

// Clears rules as well, but leaves the registered provider in place.
void RecordingDatabase::Reset() {
  rules_.clear();
  script_.clear();
  sent_.clear();
  isolation_.clear();
  pending_.clear();
  committed_.clear();
  outcomes_.clear();
}

void RecordingDatabase::Script(std::vector<Answer> answers) {
  // Reset also drops any rules, so a test must call On() after Script(), not before.
  Reset();
  script_.assign(std::make_move_iterator(answers.begin()), std::make_move_iterator(answers.end()));
}

// Rules are appended, so an earlier rule for an overlapping pattern shadows a later one.
void RecordingDatabase::On(std::string pattern, Answer answer) {
  rules_.emplace_back(std::move(pattern), std::move(answer));
}

std::vector<std::string> RecordingDatabase::Statements() const {
  std::vector<std::string> out;
  for (const Sent& each : sent_) out.push_back(each.sql);
  return out;
}

std::vector<std::string> RecordingDatabase::Enlisted() const {
  std::vector<std::string> out;
  for (const Sent& each : sent_) {
    if (each.enlisted) out.push_back(each.sql);
  }
  return out;
}

std::optional<ado::ResultSet> RecordingDatabase::Execute(std::string_view sql, bool enlisted) {
  // Isolation statements skip the log, the rules, the script and the pending list, and are the
  // only statements that return no result at all.
  if (sql.starts_with("SET TRANSACTION ISOLATION LEVEL")) {
    isolation_.emplace_back(sql);
    return std::nullopt;
  }
  // Recorded before any check, so empty and refused statements still show in All().
  sent_.push_back(Sent{std::string(sql), enlisted});
  if (sql.empty()) ado::RaiseDatabaseError(kErrorSource, "Empty statement.");
  std::optional<Answer> answer = AnswerFor(sql, enlisted);
  if (answer && !answer->refusal.empty()) ado::RaiseDatabaseError(kErrorSource, answer->refusal, kRefusalNativeError);
  if (enlisted) pending_.emplace_back(sql);
  // A statement with no answer still gets an empty result, not nullopt.
  return answer ? ResultOf(*answer) : ado::ResultSet{};
}

std::optional<Answer> RecordingDatabase::AnswerFor(std::string_view sql, bool enlisted) {
  for (const auto& [pattern, answer] : rules_) {
    // Matching is by substring, so the pattern "FROM Emp" catches "SELECT * FROM Employees". An
    // outside_only rule is passed over for enlisted statements, which then fall through to later
    // rules or the script.
    if (sql.find(pattern) != std::string_view::npos && !(answer.outside_only && enlisted)) return answer;
  }
  if (script_.empty()) return std::nullopt;
  // A rule is returned as a copy and keeps answering later statements, while a scripted answer is
  // used once.
  Answer next = std::move(script_.front());
  script_.pop_front();
  return next;
}

void RecordingDatabase::EndTransaction(bool commit) {
  outcomes_.push_back(commit ? "commit" : "rollback");
  // On commit, pending statements are appended in the order they were sent; a rollback drops them.
  if (commit) committed_.insert(committed_.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

std::string ConnectString() {
  // Called only so that the provider is registered before the returned string is opened.
  RecordingDatabase::Instance();
  return "Provider=" + std::string(kProviderName) + ";User ID=hr;Password=secret";
}

// Wraps the provider string in braces so that its own semicolons stay inside one property;
// Dsn("ENU", 3) ends with "};LANGUAGE=ENU;UserID=3".
std::string Dsn(std::string_view language, int user) {
  return "ConnectString={" + ConnectString() + "};LANGUAGE=" + std::string(language) +
         ";UserID=" + std::to_string(user);
}

}  // namespace velmora::testing
