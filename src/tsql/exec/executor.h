// Runs parsed statements on a connection: binds and prints DML and queries (caching what it
// compiles), evaluates IF, hands DDL to the DDL executor. Each simple statement is atomic (a
// savepoint): when it fails, its own effects are undone and the error is thrown.
#ifndef VELMORA_TSQL_EXEC_EXECUTOR_H_
#define VELMORA_TSQL_EXEC_EXECUTOR_H_

#include "tsql/exec/connection.h"

namespace velmora::tsql {

class Executor {
 public:
  Executor(Connection& connection, CompiledBatch& batch, BatchResult& result)
      : connection_(connection), batch_(batch), result_(result) {}

  void Run(Statement& statement);

 private:
  void RunAtomic(Statement& statement);
  void RunSimple(Statement& statement);
  void RunQuery(SelectStatement& select);
  void RunChange(Statement& statement);
  void RunIf(IfStatement& statement);
  void RunExecute(ExecuteStatement& exec);
  CompiledStatement& Compile(Statement& statement);
  void CatalogChanged(const Statement& statement);
  void ReadRows(CompiledStatement& compiled, ResultSink& sink);

  Connection& connection_;
  CompiledBatch& batch_;
  BatchResult& result_;
};

// Runs a stored procedure of the engine (sp_addlinkedserver, sp_addlinkedsrvlogin,
// sp_dropserver). Throws Error 2812 for an unknown procedure.
void RunProcedure(Connection& connection, std::string_view name,
                  const std::vector<std::optional<std::string>>& args);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_EXEC_EXECUTOR_H_
