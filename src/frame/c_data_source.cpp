/*
 * Each call opens a new connection from the parse object's ConnectString; without a parse object
 * that text is empty. The isolation statement runs first, so it applies to every later statement
 * on that connection.
 */
#include "frame/c_data_source.h"

namespace velmora::frame {

std::string CDataSource::ConnectString() const { return parse_ ? parse_->ConStr() : ""; }

std::shared_ptr<ado::Connection> CDataSource::Connection() const {
  auto connection = ado::Connection::Create();
  connection->Open(ConnectString(), "", "");
  connection->Execute(dirty_read_ ? "SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"
                                  : "SET TRANSACTION ISOLATION LEVEL READ COMMITTED");
  connection->SetCursorLocation(ado::CursorLocation::kClient);
  connection->SetCommandTimeout(0);
  return connection;
}

}  // namespace velmora::frame
