#include "ado/engine/engine_transaction.h"

#include "ado/engine/engine_error.h"
#include "ado/engine/engine_pool.h"

namespace velmora::ado {

EngineTransaction::EngineTransaction(tsql::Session engine, std::string_view error_source,
                                     EngineSession::Release release)
    : engine_(std::move(engine)), error_source_(error_source), release_(std::move(release)) {
  WithEngineErrors(error_source_, [&] { engine_.Begin(); });
  open_ = true;
  ++OpenTransactions();
}

EngineTransaction::~EngineTransaction() {
  Rollback();
  // A connection of the activity that is still open keeps the session: no one else may get it.
  if (release_ && !engine_.Shared()) release_(std::move(engine_));
}

void EngineTransaction::Commit() {
  if (!open_) return;
  open_ = false;
  --OpenTransactions();
  WithEngineErrors(error_source_, [&] { engine_.Commit(); });
}

void EngineTransaction::Rollback() noexcept {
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
