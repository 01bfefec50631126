/*
 * Runs parsed statements on a connection. Run handles transaction control and IF itself and sends
 * every other simple statement through RunAtomic, which wraps it in a StatementSavepoint unless it
 * is a plain query outside a transaction. RunSimple then picks the path: DDL and SELECT INTO go to
 * a fresh DdlExecutor, after the catalogue lock unless only temp tables change. Plain queries go
 * to RunQuery, and INSERT, UPDATE and DELETE go to RunChange. Compile binds, prints and prepares
 * each statement once, keyed by its address in batch_.compiled. Row counts and collected result
 * sets land in result_.
 */
#include "tsql/exec/executor.h"

#include <algorithm>
#include <optional>

#include "tsql/error.h"
#include "tsql/exec/ddl_executor.h"
#include "tsql/parser/token.h"

namespace velmora::tsql {
namespace {

// Undoes a statement's own effects when it fails; releases them when it succeeds. A statement
// printed as one (`single`) may need nothing of the kind on its target.
class StatementSavepoint {
 public:
  // Opens the statement's undo scope on the connection; `single` picks BeginSingleStatement
  // instead of BeginStatement.
  explicit StatementSavepoint(Connection& connection, bool single = false) : connection_(connection) {
    if (single) {
      connection_.BeginSingleStatement();
    } else {
      connection_.BeginStatement();
    }
  }
  // Destruction without Release, as when an exception unwinds past the savepoint, undoes the
  // statement.
  ~StatementSavepoint() {
    if (!released_) connection_.UndoStatement();
  }
  // Copying is refused, so only one object can end or undo a given statement.
  StatementSavepoint(const StatementSavepoint&) = delete;
  StatementSavepoint& operator=(const StatementSavepoint&) = delete;

  // released_ is set only after EndStatement returns, so if EndStatement throws, the destructor
  // still undoes the statement.
  void Release() {
    connection_.EndStatement();
    released_ = true;
  }

 private:
  Connection& connection_;
  bool released_ = false;
};

// The tables a DDL statement (or SELECT INTO) creates, changes or drops.
std::vector<const ObjectName*> TablesChangedBy(const Statement& statement) {
  std::vector<const ObjectName*> tables;
  // The pointers point into `statement` and are valid only while it lives; kinds not listed give
  // an empty list.
  switch (statement.kind) {
    case StatementKind::kCreateTable: tables.push_back(&statement.As<CreateTableStatement>().table); break;
    case StatementKind::kAlterTable: tables.push_back(&statement.As<AlterTableStatement>().table); break;
    case StatementKind::kDropTable:
      for (const ObjectName& name : statement.As<DropTableStatement>().tables) tables.push_back(&name);
      break;
    case StatementKind::kCreateIndex: tables.push_back(&statement.As<CreateIndexStatement>().table); break;
    case StatementKind::kDropIndex:
      for (const DropIndexTarget& target : statement.As<DropIndexStatement>().targets) tables.push_back(&target.table);
      break;
    // Only the first query term's INTO target is taken; this case is reached from the SELECT INTO
    // path, where that INTO is set.
    case StatementKind::kSelect: tables.push_back(&*statement.As<SelectStatement>().query->terms.front()->into); break;
    default: break;
  }
  return tables;
}

// True when a DDL statement changes only this connection's temp tables, which other connections
// never see.
bool TargetsTemp(const Statement& statement) {
  std::vector<const ObjectName*> tables = TablesChangedBy(statement);
  // all_of over an empty list is true, so a statement naming no table counts as temp. A DROP TABLE
  // naming #a and b returns false because b is not temp, so the catalogue gets locked.
  return std::all_of(tables.begin(), tables.end(), [](const ObjectName* name) { return name->IsTemp(); });
}

// A SELECT that returns rows and writes none (no INTO).
bool IsPlainQuery(const Statement& statement) {
  // Only the first term of the query is checked for INTO.
  return statement.kind == StatementKind::kSelect && !statement.As<SelectStatement>().query->terms.front()->into;
}

// A statement the target runs as one printed statement: a query that makes no table, or a data
// change.
bool PrintedAsOne(const Statement& statement) {
  // Every other kind, including DDL, SELECT INTO and EXEC, gets an ordinary statement savepoint.
  switch (statement.kind) {
    case StatementKind::kSelect: return IsPlainQuery(statement);
    case StatementKind::kInsert:
    case StatementKind::kUpdate:
    case StatementKind::kDelete: return true;
    default: return false;
  }
}

bool IsDdl(StatementKind kind) {
  return kind == StatementKind::kCreateTable || kind == StatementKind::kAlterTable ||
         kind == StatementKind::kDropTable || kind == StatementKind::kCreateIndex ||
         kind == StatementKind::kDropIndex;
}

std::string ArgumentText(const Expr& expr) {
  if (expr.kind == ExprKind::kLiteral) return expr.As<Literal>().value;
  // A bare identifier argument, such as an unquoted server name, yields its last name part, so a.b
  // gives "b".
  if (expr.kind == ExprKind::kColumnRef) return expr.As<ColumnRef>().parts.back();
  // Any other expression, for example an arithmetic one, is refused as a syntax error.
  throw Error(kSyntaxError, "Procedure arguments must be constants.", expr.position);
}

// Keeps every row in a result set.
class CollectingSink : public ResultSink {
 public:
  explicit CollectingSink(ResultSet& set) : set_(set) {}
  void BeginSet(const std::vector<ResultColumn>& columns) override { set_.columns = columns; }
  // Row values are moved into the set, leaving the caller's row holding moved-from values.
  void Row(std::vector<Value>& row) override { set_.rows.emplace_back(std::make_move_iterator(row.begin()), std::make_move_iterator(row.end())); }
  void EndSet() override {}

 private:
  ResultSet& set_;
};

}  // namespace

// BEGIN, COMMIT, ROLLBACK and SET run without StartPendingTransaction; IF, EXEC and simple
// statements call it before they run.
void Executor::Run(Statement& statement) {
  switch (statement.kind) {
    case StatementKind::kIf:
      connection_.StartPendingTransaction();
      RunIf(statement.As<IfStatement>());
      return;
    case StatementKind::kBlock:
      // Children run in order, and a thrown error skips the rest of the block.
      for (StatementPtr& child : statement.As<BlockStatement>().statements) Run(*child);
      return;
    case StatementKind::kBeginTransaction:
      connection_.Begin();
      return;
    case StatementKind::kCommit:
      connection_.Commit();
      return;
    case StatementKind::kRollback:
      connection_.Rollback();
      return;
    case StatementKind::kSetIsolation:
      // Any level other than READ UNCOMMITTED turns uncommitted reads off.
      connection_.SetReadUncommitted(statement.As<SetIsolationStatement>().level ==
                                     IsolationLevel::kReadUncommitted);
      return;
    case StatementKind::kSetOption:
      // Other SET options are accepted and have no effect.
      return;
    case StatementKind::kExecute:
      connection_.StartPendingTransaction();
      RunExecute(statement.As<ExecuteStatement>());
      return;
    default:
      connection_.StartPendingTransaction();
      RunAtomic(statement);
  }
}

void Executor::RunAtomic(Statement& statement) {
  // A query outside a transaction changes nothing, so there is nothing to undo: it runs without
  // a savepoint, and so without a transaction of its own that would keep its read locks while it
  // waits for a writer (on the file, such a waiting reader made the writer's next schema change
  // a deadlock victim).
  std::optional<StatementSavepoint> savepoint;
  // Inside a transaction even a plain query gets a savepoint. PrintedAsOne chooses the
  // single-statement form for plain queries and DML.
  if (connection_.InTransaction() || !IsPlainQuery(statement)) savepoint.emplace(connection_, PrintedAsOne(statement));
  try {
    RunSimple(statement);
  } catch (const Error&) {
    connection_.InvalidateCache();  // what the failed statement looked up may be undone
    // Rethrowing lets the savepoint's destructor undo the statement as the exception leaves this
    // frame.
    throw;
  }
  // Release is reached only after RunSimple succeeds.
  if (savepoint) savepoint->Release();
}

void Executor::RunSimple(Statement& statement) {
  if (IsDdl(statement.kind)) {
    // The lock is taken before the DdlExecutor is built and before any catalogue read.
    if (!TargetsTemp(statement)) connection_.Backend().LockCatalog();
    DdlExecutor ddl(connection_);
    if (statement.kind == StatementKind::kCreateTable) ddl.CreateTable(statement.As<CreateTableStatement>());
    if (statement.kind == StatementKind::kAlterTable) ddl.AlterTable(statement.As<AlterTableStatement>());
    if (statement.kind == StatementKind::kDropTable) ddl.DropTable(statement.As<DropTableStatement>());
    if (statement.kind == StatementKind::kCreateIndex) ddl.CreateIndex(statement.As<CreateIndexStatement>());
    if (statement.kind == StatementKind::kDropIndex) ddl.DropIndex(statement.As<DropIndexStatement>());
    // Runs only after the DDL method returns; a thrown error skips it.
    CatalogChanged(statement);
    return;
  }
  if (statement.kind == StatementKind::kSelect) {
    auto& select = statement.As<SelectStatement>();
    if (select.query->terms.front()->into) {
      if (!TargetsTemp(statement)) connection_.Backend().LockCatalog();
      DdlExecutor ddl(connection_);
      // SELECT INTO reports the rows it copied as the statement's row count.
      result_.rows_affected = ddl.SelectInto(select);
      CatalogChanged(statement);
      return;
    }
    RunQuery(select);
    return;
  }
  RunChange(statement);
}

void Executor::CatalogChanged(const Statement& statement) { connection_.CatalogChanged(TablesChangedBy(statement)); }

CompiledStatement& Executor::Compile(Statement& statement) {
  // A statement compiled earlier in this batch is reused without binding or preparing it again.
  auto found = batch_.compiled.find(&statement);
  if (found != batch_.compiled.end()) return found->second;
  CompiledStatement compiled;
  Binder binder(connection_);
  const Printer& print = connection_.Print();
  switch (statement.kind) {
    case StatementKind::kSelect: {
      QueryExpr& query = *statement.As<SelectStatement>().query;
      binder.BindQuery(query, nullptr);
      std::vector<std::string> parts = print.query_parts ? print.query_parts(query) : std::vector<std::string>();
      // When the printer gives no parts, or has no query_parts, the whole query is printed as one
      // statement.
      if (parts.empty()) parts.push_back(print.query(query));
      compiled.sql = std::move(parts.front());
      for (std::size_t i = 1; i < parts.size(); ++i) {
        // The first part becomes the main statement; each further part is prepared here and read
        // after it.
        compiled.more_parts.push_back(connection_.Backend().Prepare(parts[i]));
      }
      for (const OutputColumn& column : query.columns) {
        compiled.columns.push_back(ResultColumn{column.name, column.type});
      }
      break;
    }
    case StatementKind::kInsert:
      binder.BindInsert(statement.As<InsertStatement>());
      compiled.sql = print.insert(statement.As<InsertStatement>());
      break;
    case StatementKind::kUpdate:
      binder.BindUpdate(statement.As<UpdateStatement>());
      compiled.sql = print.update(statement.As<UpdateStatement>());
      break;
    case StatementKind::kDelete:
      binder.BindDelete(statement.As<DeleteStatement>());
      compiled.sql = print.remove(statement.As<DeleteStatement>());
      break;
    default:
      throw Error(kEngineError, "This statement cannot be compiled.", statement.position);
  }
  // Preparing happens after the switch, so a statement whose binding or printing throws is never
  // cached.
  compiled.prepared = connection_.Backend().Prepare(compiled.sql);
  return batch_.compiled.emplace(&statement, std::move(compiled)).first->second;
}

void Executor::ReadRows(CompiledStatement& compiled, ResultSink& sink) {
  sink.BeginSet(compiled.columns);
  compiled.prepared->SendRows(compiled.columns, sink);
  // All parts stream into one result set under the same columns, in the order they were printed.
  for (const std::unique_ptr<PreparedStatement>& part : compiled.more_parts) part->SendRows(compiled.columns, sink);
  sink.EndSet();
}

void Executor::RunQuery(SelectStatement& select) {
  CompiledStatement& compiled = Compile(select);
  // With a connection sink, rows stream straight through and nothing is added to result_.sets.
  if (ResultSink* sink = connection_.Sink()) return ReadRows(compiled, *sink);
  ResultSet set;
  CollectingSink collect(set);
  ReadRows(compiled, collect);
  result_.sets.push_back(std::move(set));
}

void Executor::RunChange(Statement& statement) {
  CompiledStatement& compiled = Compile(statement);
  // Overwrites the row count of any earlier statement in the batch.
  result_.rows_affected = compiled.prepared->RunChange();
}

void Executor::RunIf(IfStatement& statement) {
  // The IF condition is bound, printed and prepared once, then cached like other statements.
  auto found = batch_.compiled.find(&statement);
  if (found == batch_.compiled.end()) {
    Binder binder(connection_);
    binder.BindCondition(statement.condition);
    CompiledStatement compiled;
    compiled.sql = connection_.Print().condition(*statement.condition);
    compiled.prepared = connection_.Backend().Prepare(compiled.sql);
    found = batch_.compiled.emplace(&statement, std::move(compiled)).first;
  }
  // Holds runs the prepared condition; when it is false and there is no ELSE, nothing runs.
  if (found->second.prepared->Holds()) {
    Run(*statement.then);
  } else if (statement.otherwise) {
    Run(*statement.otherwise);
  }
}

void Executor::RunExecute(ExecuteStatement& exec) {
  std::vector<std::optional<std::string>> args;
  for (const ExprPtr& arg : exec.arguments) {
    // A NULL literal becomes an absent argument, which the procedures read as an empty string.
    if (arg->kind == ExprKind::kLiteral && arg->As<Literal>().literal_kind == LiteralKind::kNull) {
      args.emplace_back(std::nullopt);
    } else {
      args.emplace_back(ArgumentText(*arg));
    }
  }
  // The savepoint opens only after every argument is turned into text, so a bad argument throws
  // before any statement begins.
  StatementSavepoint savepoint(connection_);
  RunProcedure(connection_, exec.procedure, args);
  savepoint.Release();
}

}  // namespace velmora::tsql
