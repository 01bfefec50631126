// The open transaction of one engine database inside one activity: begun on the engine
// session when the first connection of the activity enlists, committed or rolled back by the
// activity at its end.
#ifndef VELMORA_ADO_ENGINE_ENGINE_TRANSACTION_H_
#define VELMORA_ADO_ENGINE_ENGINE_TRANSACTION_H_

#include <string_view>

#include "ado/engine/engine_session.h"
#include "host/object_context.h"
#include "tsql/engine.h"

namespace velmora::ado {

class EngineTransaction : public host::TransactionResource {
 public:
  // Begins a transaction on `engine`; raises ComError from `error_source` when the database
  // refuses. `release`, when given, takes the engine session once the transaction has ended and
  // no connection holds it any more (back to an idle pool).
  EngineTransaction(tsql::Session engine, std::string_view error_source, EngineSession::Release release = {});
  // Rolls back a transaction that was neither committed nor rolled back.
  ~EngineTransaction() override;

  void Commit() override;
  void Rollback() noexcept override;
  // The engine session every connection of the activity shares.
  const tsql::Session& Engine() const { return engine_; }

 private:
  tsql::Session engine_;
  std::string_view error_source_;
  bool open_ = false;
  EngineSession::Release release_;
};

}  // namespace velmora::ado

#endif  // VELMORA_ADO_ENGINE_ENGINE_TRANSACTION_H_
