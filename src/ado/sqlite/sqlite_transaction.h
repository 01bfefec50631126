// The open transaction of one embedded database inside one activity: begun on the engine
// session when the first connection of the activity enlists, committed or rolled back by the
// activity at its end.
#ifndef VELMORA_ADO_SQLITE_SQLITE_TRANSACTION_H_
#define VELMORA_ADO_SQLITE_SQLITE_TRANSACTION_H_

#include "host/object_context.h"
#include "tsql/engine.h"

namespace velmora::ado {

class SqliteTransaction : public host::TransactionResource {
 public:
  // Begins a transaction on `engine`; raises ComError when the database refuses.
  explicit SqliteTransaction(tsql::Session engine);
  // Rolls back a transaction that was neither committed nor rolled back.
  ~SqliteTransaction() override;

  void Commit() override;
  void Rollback() noexcept override;
  // The engine session every connection of the activity shares.
  const tsql::Session& Engine() const { return engine_; }

 private:
  tsql::Session engine_;
  bool open_ = false;
};

}  // namespace velmora::ado

#endif  // VELMORA_ADO_SQLITE_SQLITE_TRANSACTION_H_
