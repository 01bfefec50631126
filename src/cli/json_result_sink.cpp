#include "cli/json_result_sink.h"

#include "ado/sqlite/engine_values.h"

namespace velmora::cli {

void JsonResultSink::BeginSet(const std::vector<tsql::ResultColumn>& columns) {
  columns_ = ado::ColumnsOf(columns);
  stream_.emplace(out_);
  stream_->BeginResultSet(columns_);
}

void JsonResultSink::Row(std::vector<tsql::Value>& row) { stream_->Row(ado::RowOf(row, columns_)); }

void JsonResultSink::EndSet() {
  stream_->EndResultSet();
  stream_->WriteRaw('\n');
  stream_.reset();
}

void JsonResultSink::CloseOpenSet() {
  if (stream_) EndSet();
}

}  // namespace velmora::cli
