/*
 * QueryCall's constructor and Execute: the connection is opened only after InitializeCall has
 * taken sDsn, and Execute runs each statement on that connection.
 */
#include "dictinfo/call_frame.h"

#include "dictinfo/rows.h"

namespace velmora::dictinfo {

QueryCall::QueryCall(CallFrame& frame, std::string_view sDsn)
    : scope_(kAttribute), frame_(frame) {
  scope_.SetComplete();
  frame_.InitializeCall(sDsn);
  connection_ = frame_.OpenConnection();
}

std::shared_ptr<ado::Recordset> QueryCall::Execute(std::string_view sql) { return Run(*connection_, sql); }

}  // namespace velmora::dictinfo
