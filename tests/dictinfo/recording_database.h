// A database that only records: every statement sent to a connection opened with kDsn is kept
// in order, and each is answered with the next canned result of the script the test sets.
#ifndef VELMORA_TESTS_DICTINFO_RECORDING_DATABASE_H_
#define VELMORA_TESTS_DICTINFO_RECORDING_DATABASE_H_

#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "ado/session.h"
#include "velmora/variant.h"

namespace velmora::dictinfo::testing {

// One canned answer: a result with columns and rows, or a refusal with a message.
struct Answer {
  std::vector<std::string> columns;
  std::vector<std::vector<Variant>> rows;
  std::string refusal;  // non-empty: the statement fails with this message
};

// A result of one row.
Answer Row(std::initializer_list<std::pair<std::string, Variant>> values);
// A result with these columns and rows.
Answer Rows(std::vector<std::string> columns, std::vector<std::vector<Variant>> rows);
// A result without rows.
Answer NoRow();
// A statement the database refuses.
Answer Refused(std::string message);

inline constexpr std::string_view kErrorSource = "Recording database";

class RecordingDatabase {
 public:
  // The one database of the test program (registers the provider on first use).
  static RecordingDatabase& Instance();

  // Forgets what was recorded and answers the next statements with `answers`, in order; past
  // the last answer every statement gets a result without rows. An empty statement is refused.
  void Script(std::vector<Answer> answers);
  // The statements recorded since Script, without the isolation level each connection sets.
  const std::vector<std::string>& Statements() const { return statements_; }
  // The isolation statements recorded since Script.
  const std::vector<std::string>& IsolationStatements() const { return isolation_; }

  std::optional<ado::ResultSet> Answer(std::string_view sql);

 private:
  RecordingDatabase();
  std::deque<testing::Answer> answers_;
  std::vector<std::string> statements_;
  std::vector<std::string> isolation_;
};

// The properties string of a call on the recording database in `language`.
std::string Dsn(std::string_view language = "CHS");

}  // namespace velmora::dictinfo::testing

#endif  // VELMORA_TESTS_DICTINFO_RECORDING_DATABASE_H_
