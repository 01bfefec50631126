// A stand-in database that records: every statement sent to a connection opened with Dsn() is
// kept in order, with whether it ran inside the call's transaction, and is answered by the first
// rule whose pattern it contains, else by the next scripted answer, else with a result without
// rows. The commit or rollback of each transaction is kept too.
#ifndef VELMORA_TESTS_SUPPORT_RECORDING_DATABASE_H_
#define VELMORA_TESTS_SUPPORT_RECORDING_DATABASE_H_

#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ado/session.h"
#include "velmora/variant.h"

namespace velmora::testing {

// One canned answer: a result with columns and rows, or a refusal with a message.
struct Answer {
  std::vector<std::string> columns;
  std::vector<std::vector<Variant>> rows;
  std::string refusal;        // non-empty: the statement fails with this message
  bool outside_only = false;  // a rule that applies only to statements sent outside the transaction
};

// A result of one row.
Answer Row(std::initializer_list<std::pair<std::string, Variant>> values);
// A result with these columns and rows.
Answer Rows(std::vector<std::string> columns, std::vector<std::vector<Variant>> rows);
// A result without rows.
Answer NoRow();
// A statement the database refuses (native error 8169).
Answer Refused(std::string message);

// The source of the errors the recording database raises.
inline constexpr std::string_view kErrorSource = "Recording database";

// A statement as it was sent.
struct Sent {
  std::string sql;
  bool enlisted;  // sent inside the call's transaction
};

class RecordingDatabase {
 public:
  // The one database of the test program (registers the provider on first use).
  static RecordingDatabase& Instance();

  // Forgets rules, scripted answers, statements and outcomes.
  void Reset();
  // Resets, then answers the next statements that no rule matches with `answers`, in order.
  void Script(std::vector<Answer> answers);
  // Statements that contain `pattern` get `answer`; the first matching rule wins.
  void On(std::string pattern, Answer answer);

  // Every statement, in order, without the isolation level each connection sets.
  const std::vector<Sent>& All() const { return sent_; }
  // The texts of All().
  std::vector<std::string> Statements() const;
  // The statements sent inside the call's transaction.
  std::vector<std::string> Enlisted() const;
  // The isolation statements, in order.
  const std::vector<std::string>& IsolationStatements() const { return isolation_; }
  // "commit" or "rollback" for each end of a transaction.
  const std::vector<std::string>& Outcomes() const { return outcomes_; }
  // Statements that a committed transaction made permanent.
  const std::vector<std::string>& Committed() const { return committed_; }

  // Provider side: records `sql` and answers it; an empty statement is refused.
  std::optional<ado::ResultSet> Execute(std::string_view sql, bool enlisted);
  // Provider side: the end of the transaction the provider enlisted in.
  void EndTransaction(bool commit);

 private:
  RecordingDatabase();
  // The rule or scripted answer for `sql`, if any.
  std::optional<Answer> AnswerFor(std::string_view sql, bool enlisted);

  std::vector<std::pair<std::string, Answer>> rules_;
  std::deque<Answer> script_;
  std::vector<Sent> sent_;
  std::vector<std::string> isolation_;
  std::vector<std::string> pending_;
  std::vector<std::string> committed_;
  std::vector<std::string> outcomes_;
};

// The connection string of the recording database.
std::string ConnectString();
// The properties string of a call on the recording database, in `language`, by HR user `user`.
std::string Dsn(std::string_view language = "CHS", int user = 7);

}  // namespace velmora::testing

#endif  // VELMORA_TESTS_SUPPORT_RECORDING_DATABASE_H_
