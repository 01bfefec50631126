#include "ado/sqlite/sqlite_transaction.h"

namespace velmora::ado {

SqliteTransaction::SqliteTransaction(std::shared_ptr<SqliteDatabase> database) : database_(std::move(database)) {
  database_->Exec("BEGIN");
  open_ = true;
}

SqliteTransaction::~SqliteTransaction() { Rollback(); }

void SqliteTransaction::Commit() {
  if (!open_) return;
  open_ = false;
  database_->Exec("COMMIT");
}

void SqliteTransaction::Rollback() noexcept {
  if (!open_) return;
  open_ = false;
  database_->ExecQuietly("ROLLBACK");
}

}  // namespace velmora::ado
