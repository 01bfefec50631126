#include "ado/sqlite/sqlite_transaction.h"

#include "ado/sqlite/engine_error.h"
#include "ado/sqlite/engine_pool.h"

namespace velmora::ado {

SqliteTransaction::SqliteTransaction(tsql::Session engine) : engine_(std::move(engine)) {
  WithEngineErrors([&] { engine_.Begin(); });
  open_ = true;
  ++OpenTransactions();
}

SqliteTransaction::~SqliteTransaction() { Rollback(); }

void SqliteTransaction::Commit() {
  if (!open_) return;
  open_ = false;
  --OpenTransactions();
  WithEngineErrors([&] { engine_.Commit(); });
}

void SqliteTransaction::Rollback() noexcept {
  if (!open_) return;
  open_ = false;
  --OpenTransactions();
  try {
    if (engine_.InTransaction()) engine_.Rollback();
  } catch (...) {
    // Nothing left to undo when the database already ended the transaction.
  }
}

}  // namespace velmora::ado
