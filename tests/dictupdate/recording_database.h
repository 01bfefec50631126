// A database that records: every statement sent to a connection opened with Dsn() is kept in
// order with whether it ran inside the call's transaction, answered by the first rule whose
// pattern it contains, and the transaction's commit or rollback is kept too.
#ifndef VELMORA_TESTS_DICTUPDATE_RECORDING_DATABASE_H_
#define VELMORA_TESTS_DICTUPDATE_RECORDING_DATABASE_H_

#include <string>
#include <string_view>
#include <vector>

#include "velmora/variant.h"

namespace velmora::dictupdate::testing {

struct Answer {
  std::vector<std::string> columns;
  std::vector<std::vector<Variant>> rows;
  std::string refusal;  // non-empty: the statement fails with this message
  bool outside_only = false;  // applies only to statements sent outside the call's transaction
};

Answer Rows(std::vector<std::string> columns, std::vector<std::vector<Variant>> rows);
Answer Refused(std::string message);

struct Sent {
  std::string sql;
  bool enlisted;
};

class RecordingDatabase {
 public:
  static RecordingDatabase& Instance();

  // Forgets rules, statements and outcomes.
  void Reset();
  // Statements that contain `pattern` get `answer` (first matching rule wins); the others get
  // a result without rows.
  void On(std::string pattern, Answer answer);

  // The statements sent inside the call's transaction, without isolation settings.
  std::vector<std::string> Enlisted() const;
  // Every statement, in order.
  const std::vector<Sent>& All() const { return sent_; }
  // "commit" or "rollback" for each end of a transaction.
  const std::vector<std::string>& Outcomes() const { return outcomes_; }
  // Statements that a committed transaction made permanent.
  const std::vector<std::string>& Committed() const { return committed_; }

  // Provider side.
  bool Execute(std::string_view sql, bool enlisted, std::vector<std::string>& columns,
               std::vector<std::vector<Variant>>& rows);
  void EndTransaction(bool commit);

 private:
  RecordingDatabase();
  std::vector<std::pair<std::string, Answer>> rules_;
  std::vector<Sent> sent_;
  std::vector<std::string> pending_;
  std::vector<std::string> committed_;
  std::vector<std::string> outcomes_;
};

// The properties string of a call on the recording database.
std::string Dsn(std::string_view language = "CHS", int user = 7);
// The connection string inside it.
std::string ConnectString();

}  // namespace velmora::dictupdate::testing

#endif  // VELMORA_TESTS_DICTUPDATE_RECORDING_DATABASE_H_
