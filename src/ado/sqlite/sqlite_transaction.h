// The open transaction of one embedded database inside one activity: begun when the first
// connection of the activity enlists, committed or rolled back by the activity at its end.
#ifndef VELMORA_ADO_SQLITE_SQLITE_TRANSACTION_H_
#define VELMORA_ADO_SQLITE_SQLITE_TRANSACTION_H_

#include <memory>

#include "ado/sqlite/sqlite_database.h"
#include "host/object_context.h"

namespace velmora::ado {

class SqliteTransaction : public host::TransactionResource {
 public:
  // Begins a transaction on `database`; raises ComError when the database refuses.
  explicit SqliteTransaction(std::shared_ptr<SqliteDatabase> database);
  // Rolls back a transaction that was neither committed nor rolled back.
  ~SqliteTransaction() override;

  void Commit() override;
  void Rollback() noexcept override;
  const std::shared_ptr<SqliteDatabase>& Database() const { return database_; }

 private:
  std::shared_ptr<SqliteDatabase> database_;
  bool open_ = false;
};

}  // namespace velmora::ado

#endif  // VELMORA_ADO_SQLITE_SQLITE_TRANSACTION_H_
