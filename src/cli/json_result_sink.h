// The engine's result sets written as JSON lines while their rows are read, one line a set
// ({"columns": [...], "rows": [[...], ...]}), so that a result of any size is printed without
// being held.
#ifndef VELMORA_CLI_JSON_RESULT_SINK_H_
#define VELMORA_CLI_JSON_RESULT_SINK_H_

#include <optional>
#include <ostream>
#include <vector>

#include "ado/session.h"
#include "cli/value_json.h"
#include "tsql/engine.h"

namespace velmora::cli {

class JsonResultSink : public tsql::ResultSink {
 public:
  explicit JsonResultSink(std::ostream& out) : out_(out) {}

  void BeginSet(const std::vector<tsql::ResultColumn>& columns) override;
  void Row(std::vector<tsql::Value>& row) override;
  void EndSet() override;
  // Ends a set that a failing statement left open, so that every line printed stays whole.
  void CloseOpenSet();

 private:
  std::ostream& out_;
  std::optional<JsonStream> stream_;
  std::vector<ado::ColumnInfo> columns_;
  ado::RowStore row_;  // the row being written; its text block is kept for the next
};

}  // namespace velmora::cli

#endif  // VELMORA_CLI_JSON_RESULT_SINK_H_
