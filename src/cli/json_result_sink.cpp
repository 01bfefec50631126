#include "cli/json_result_sink.h"

#include "ado/engine/engine_values.h"

namespace velmora::cli {

void JsonResultSink::BeginSet(const std::vector<tsql::ResultColumn>& columns) {
  columns_ = ado::ColumnsOf(columns);
  row_ = ado::RowStore(columns_.size());
  stream_.emplace(out_);
  stream_->BeginResultSet(columns_);
}

void JsonResultSink::Row(std::vector<tsql::Value>& row) {
  row_.Clear();
  ado::AppendRow(row, columns_, row_);
  stream_->Row(row_, 0);
}

void JsonResultSink::EndSet() {
  stream_->EndResultSet();
  stream_->WriteRaw('\n');
  stream_.reset();
}

void JsonResultSink::CloseOpenSet() {
  if (stream_) EndSet();
}

}  // namespace velmora::cli
