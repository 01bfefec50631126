#include "ado/postgres/postgres_backend.h"

#include <algorithm>
#include <cctype>

#include "ado/postgres/server_catalog.h"
#include "tsql/catalog/catalog.h"
#include "tsql/postgres/printer.h"
#include "tsql/types/conversion.h"

namespace velmora::ado {
namespace {

using tsql::TypeId;
using tsql::Value;

// The advisory lock writing transactions take ("velmora" in ASCII); advisory locks are kept per
// database.
constexpr std::int64_t kWriterLock = 0x76656c6d6f7261;

// Pads the fraction of an exact number's text to `scale` digits ("12.5" in a money column reads
// "12.5000"), as the engine gives exact numbers with their type's scale.
std::string WithScale(std::string text, int scale) {
  if (scale <= 0) return text;
  size_t point = text.find('.');
  int digits = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  if (point == std::string::npos) text += '.';
  if (digits < scale) text.append(static_cast<size_t>(scale - digits), '0');
  return text;
}

// "yyyy-mm-dd hh:mm:ss[.ffffff]" as the engine gives datetime: milliseconds, three digits.
std::string DateTimeText(std::string text, bool minutes_only) {
  if (text.size() == 10) text += " 00:00:00";
  size_t point = text.find('.');
  std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  text.resize(std::min(text.size(), point));
  if (minutes_only) return text.substr(0, 17) + "00.000";
  fraction.resize(3, '0');
  return text + "." + fraction;
}

// A value of the server's text for a column of `type`.
Value ValueFromText(const tsql::SqlType& type, std::string text) {
  const TypeId id = type.id;
  if (id == TypeId::kBit || tsql::IsInteger(id)) {
    if (text == "t" || text == "true") return Value::Integer(id, 1);
    if (text == "f" || text == "false") return Value::Integer(id, 0);
    if (auto number = tsql::ParseInteger(text)) return Value::Integer(id, *number);
    return Value::Text(id, std::move(text));
  }
  if (id == TypeId::kFloat || id == TypeId::kReal) {
    if (auto number = tsql::ParseNumber(text)) return Value::Real(id, *number);
    return Value::Text(id, std::move(text));
  }
  if (id == TypeId::kMoney || id == TypeId::kSmallMoney) return Value::Text(id, WithScale(std::move(text), 4));
  if (id == TypeId::kDecimal || id == TypeId::kNumeric) return Value::Text(id, WithScale(std::move(text), type.scale));
  if (id == TypeId::kDateTime || id == TypeId::kSmallDateTime) {
    return Value::Text(id, DateTimeText(std::move(text), id == TypeId::kSmallDateTime));
  }
  if (id == TypeId::kUniqueIdentifier) {
    if (auto guid = tsql::CanonicalGuid(text)) return Value::Text(id, *guid);
  }
  return Value::Text(id, std::move(text));
}

class PostgresStatement : public tsql::PreparedStatement {
 public:
  PostgresStatement(PostgresBackend& backend, std::string_view sql)
      : backend_(backend), sql_(sql), statement_(SQL_HANDLE_STMT, backend.Connection().Handle().get()) {
    Check(SQLPrepare(statement_.get(), reinterpret_cast<SQLCHAR*>(sql_.data()), static_cast<SQLINTEGER>(sql_.size())));
  }

  void SendRows(const std::vector<tsql::ResultColumn>& columns, tsql::ResultSink& sink) override {
    Run();
    std::vector<Value> row(columns.size());
    std::string text;
    const auto check = [this](SQLRETURN rc) { Check(rc); };
    for (;;) {
      SQLRETURN rc = SQLFetch(statement_.get());
      if (rc == SQL_NO_DATA) break;
      Check(rc);
      row.resize(columns.size());  // a sink may have taken the last row's values, vector and all
      for (size_t i = 0; i < columns.size(); ++i) {
        const tsql::SqlType& type = columns[i].type;
        if (tsql::IsBinary(type.id)) {
          row[i] = ReadBinary(static_cast<SQLUSMALLINT>(i + 1), type.id);
        } else if (ReadOdbcText(statement_, static_cast<SQLUSMALLINT>(i + 1), text, check)) {
          row[i] = ValueFromText(type, text);
        } else {
          row[i] = Value::Null(type.id);
        }
      }
      sink.Row(row);
    }
    Close();
  }

  std::int64_t RunChange() override {
    Run();
    SQLLEN count = 0;
    Check(SQLRowCount(statement_.get(), &count));
    Close();
    return count;
  }

  bool Holds() override {
    Run();
    bool holds = false;
    SQLRETURN rc = SQLFetch(statement_.get());
    if (rc != SQL_NO_DATA) {
      Check(rc);
      std::string text;
      if (ReadOdbcText(statement_, 1, text, [this](SQLRETURN result) { Check(result); })) {
        holds = text == "1" || text == "t" || text == "true";
      }
    }
    Close();
    return holds;
  }

  void Bind(const std::vector<Value>& parameters) override {
    Check(SQLFreeStmt(statement_.get(), SQL_RESET_PARAMS));
    parameters_ = parameters;
    indicators_.assign(parameters_.size(), 0);
    numbers_.assign(parameters_.size(), 0);
    reals_.assign(parameters_.size(), 0);
    for (size_t i = 0; i < parameters_.size(); ++i) {
      const auto index = static_cast<SQLUSMALLINT>(i + 1);
      Value& value = parameters_[i];
      if (value.IsNull()) {
        indicators_[i] = SQL_NULL_DATA;
        Check(SQLBindParameter(statement_.get(), index, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0,
                               &indicators_[i]));
      } else if (value.IsInteger()) {
        numbers_[i] = value.AsInteger();
        Check(SQLBindParameter(statement_.get(), index, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &numbers_[i],
                               0, nullptr));
      } else if (value.IsReal()) {
        reals_[i] = value.AsReal();
        Check(SQLBindParameter(statement_.get(), index, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &reals_[i], 0,
                               nullptr));
      } else if (value.IsText()) {
        const std::string& text = value.AsText();
        indicators_[i] = static_cast<SQLLEN>(text.size());
        Check(SQLBindParameter(statement_.get(), index, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                               std::max<SQLULEN>(text.size(), 1), 0, const_cast<char*>(text.data()),
                               static_cast<SQLLEN>(text.size()), &indicators_[i]));
      } else {
        const Value::Bytes& bytes = value.AsBinary();
        indicators_[i] = static_cast<SQLLEN>(bytes.size());
        Check(SQLBindParameter(statement_.get(), index, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_VARBINARY,
                               std::max<SQLULEN>(bytes.size(), 1), 0, const_cast<unsigned char*>(bytes.data()),
                               static_cast<SQLLEN>(bytes.size()), &indicators_[i]));
      }
    }
  }

 private:
  void Run() {
    backend_.BeforeStatement(sql_);
    SQLRETURN rc = SQLExecute(statement_.get());
    if (rc != SQL_NO_DATA) Check(rc);
  }
  void Close() { SQLFreeStmt(statement_.get(), SQL_CLOSE); }
  void Check(SQLRETURN rc) {
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) return;
    // The diagnostics are read before the cursor is closed, which would clear them.
    try {
      backend_.Raise(statement_, sql_);
    } catch (...) {
      Close();
      throw;
    }
  }

  Value ReadBinary(SQLUSMALLINT index, TypeId type) {
    Value::Bytes bytes;
    unsigned char buffer[4096];
    for (;;) {
      SQLLEN indicator = 0;
      SQLRETURN rc = SQLGetData(statement_.get(), index, SQL_C_BINARY, buffer, sizeof buffer, &indicator);
      if (rc == SQL_NO_DATA) break;
      Check(rc);
      if (indicator == SQL_NULL_DATA) return Value::Null(type);
      size_t piece = (indicator == SQL_NO_TOTAL || indicator > static_cast<SQLLEN>(sizeof buffer))
                         ? sizeof buffer
                         : static_cast<size_t>(indicator);
      bytes.insert(bytes.end(), buffer, buffer + piece);
      if (rc == SQL_SUCCESS) break;
    }
    return Value::Binary(type, std::move(bytes));
  }

  PostgresBackend& backend_;
  std::string sql_;
  OdbcHandle statement_;
  std::vector<Value> parameters_;  // the bound values, kept while the statement may run
  std::vector<SQLLEN> indicators_;
  std::vector<std::int64_t> numbers_;
  std::vector<double> reals_;
};

std::string QuoteName(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

// True when `text` holds "temp" in any case: the only texts that can make a temporary table
// (TEMP, TEMPORARY, pg_temp).
bool MentionsTemporary(std::string_view text) {
  for (size_t i = 0; i + 4 <= text.size(); ++i) {
    if ((text[i] | 0x20) == 't' && (text[i + 1] | 0x20) == 'e' && (text[i + 2] | 0x20) == 'm' &&
        (text[i + 3] | 0x20) == 'p') {
      return true;
    }
  }
  return false;
}

// Reads the one whole number a statement gives (the catalogue's version).
std::int64_t ReadNumber(tsql::PreparedStatement& statement) {
  struct Sink : tsql::ResultSink {
    std::int64_t number = 0;
    void BeginSet(const std::vector<tsql::ResultColumn>&) override {}
    void Row(std::vector<Value>& row) override { number = row[0].IsInteger() ? row[0].AsInteger() : 0; }
    void EndSet() override {}
  } sink;
  statement.SendRows({{"version", tsql::SqlType::Of(TypeId::kBigInt)}}, sink);
  return sink.number;
}

// The engine's catalogue tables in `schema` (the engine schema, or pg_temp for the connection's
// temporary tables): the same columns as on the embedded file, names under the text collation so
// that they resolve without regard to case.
std::string EngineTablesSql(std::string_view schema) {
  const std::string s(schema);
  const std::string name = "text COLLATE " + std::string(tsql::postgres::kTextCollation) + " NOT NULL";
  return "CREATE TABLE " + s + ".__vm_objects(id bigint PRIMARY KEY, name " + name +
         ", xtype text NOT NULL, parent_obj bigint NOT NULL DEFAULT 0, uid bigint NOT NULL DEFAULT 1, "
         "crdate text NOT NULL, definition text, enabled bigint NOT NULL DEFAULT 1);"
         "CREATE INDEX ON " + s + ".__vm_objects(name);"
         "CREATE TABLE " + s + ".__vm_columns(object_id bigint NOT NULL, colid bigint NOT NULL, name " + name +
         ", type_id bigint NOT NULL, xtype bigint NOT NULL, length bigint NOT NULL, char_length bigint NOT NULL, "
         "prec bigint NOT NULL, scale bigint NOT NULL, nullable bigint NOT NULL, default_id bigint NOT NULL DEFAULT 0, "
         "PRIMARY KEY(object_id, colid));"
         "CREATE TABLE " + s + ".__vm_references(constid bigint PRIMARY KEY, fkeyid bigint NOT NULL, "
         "rkeyid bigint NOT NULL, fkey_columns text NOT NULL, rkey_columns text NOT NULL);"
         "CREATE TABLE " + s + ".__vm_servers(srvid bigint PRIMARY KEY, srvname " + name +
         " UNIQUE, srvproduct text, providername text, datasource text, has_login bigint NOT NULL DEFAULT 0);"
         "CREATE TABLE " + s + ".__vm_indexes(id bigint PRIMARY KEY, table_id bigint NOT NULL, name " + name +
         ", is_unique bigint NOT NULL, key_columns text NOT NULL, key_orders text NOT NULL);";
}

}  // namespace

PostgresBackend::PostgresBackend(std::shared_ptr<OdbcConnection> connection) : connection_(std::move(connection)) {
  connection_->SetAutoCommit(true);
}

void PostgresBackend::Raise(const OdbcHandle& statement, std::string_view sql) const {
  ServerError error = PostgresServerError(*connection_, statement, sql);
  throw tsql::Error(error.number, error.message);
}

void PostgresBackend::BeforeStatement(std::string_view sql) {
  ++messages_sent_;  // the statement about to run
  if (!temporary_used_ && MentionsTemporary(sql)) temporary_used_ = true;
  std::string setting = TakeLockWaitSetting();
  if (setting.empty()) return;
  ++messages_sent_;
  try {
    Send(setting);
  } catch (...) {
    applied_wait_ = std::chrono::milliseconds(-1);
    throw;
  }
}

std::string PostgresBackend::TakeLockWaitSetting() {
  if (wanted_wait_.count() < 0 || wanted_wait_ == applied_wait_) return std::string();
  applied_wait_ = wanted_wait_;
  if (in_transaction_ || statement_alone_) setting_in_transaction_ = true;
  // 0 waits without limit on the server, as kWaitWithoutLimit does here.
  auto limit = wanted_wait_ >= tsql::kWaitWithoutLimit ? 0 : std::max<std::int64_t>(wanted_wait_.count(), 1);
  return "SET lock_timeout = " + std::to_string(limit);
}

void PostgresBackend::RunSetting(const std::string& sql) {
  ++messages_sent_;
  Send(sql);
  // A setting changed inside a transaction goes back to the old one if the work is rolled back.
  if (in_transaction_ || statement_alone_) setting_in_transaction_ = true;
}

void PostgresBackend::ForgetRolledBackSettings() {
  if (!setting_in_transaction_) return;
  setting_in_transaction_ = false;
  applied_wait_ = std::chrono::milliseconds(-1);
  read_committed_set_ = false;
}

void PostgresBackend::Run(std::string_view sql) {
  // A savepoint's command comes first in its message: the driver wraps any other statement in a
  // savepoint of its own, and releasing that one would take the engine's with it.
  if (sql.starts_with("SAVEPOINT") || sql.starts_with("RELEASE") || sql.starts_with("ROLLBACK")) {
    BeforeStatement(sql);
    return Send(sql);
  }
  ++messages_sent_;
  if (!temporary_used_ && MentionsTemporary(sql)) temporary_used_ = true;
  std::string setting = TakeLockWaitSetting();
  if (setting.empty()) return Send(sql);
  // The lock wait travels in the statement's message; a failure takes both back.
  try {
    Send(setting + "; " + std::string(sql), sql);
  } catch (...) {
    applied_wait_ = std::chrono::milliseconds(-1);
    throw;
  }
}

void PostgresBackend::Send(std::string_view sql, std::optional<std::string_view> reported) {
  OdbcHandle statement(SQL_HANDLE_STMT, connection_->Handle().get());
  std::string text(sql);
  std::string_view shown = reported.value_or(sql);
  SQLRETURN rc = SQLExecDirect(statement.get(), reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLINTEGER>(text.size()));
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) Raise(statement, shown);
  for (rc = SQLMoreResults(statement.get()); rc != SQL_NO_DATA; rc = SQLMoreResults(statement.get())) {
    if (!SQL_SUCCEEDED(rc)) Raise(statement, shown);
  }
}

std::unique_ptr<tsql::PreparedStatement> PostgresBackend::Prepare(std::string_view sql) {
  return std::make_unique<PostgresStatement>(*this, sql);
}

void PostgresBackend::Execute(std::string_view sql) { Run(sql); }

std::string PostgresBackend::QualifiedName(std::string_view schema, std::string_view name) const {
  if (schema == "temp") {
    if (name.starts_with("__vm_")) const_cast<PostgresBackend*>(this)->EnsureTemporaryCatalog();
    return "pg_temp." + QuoteName(name);
  }
  if (schema == "main") {
    return (name.starts_with("__vm_") ? QuoteName(kEngineSchema) : std::string("public")) + "." + QuoteName(name);
  }
  return QuoteName(schema) + "." + QuoteName(name);
}

std::string PostgresBackend::DatabaseName(std::string_view schema) const {
  if (schema == "main" || schema == "temp") return connection_->DatabaseName();
  return links_.DatabaseOf(std::string(schema)).value_or(std::string(schema));
}

void PostgresBackend::BeginTransaction(bool write_lock) {
  connection_->SetAutoCommit(false);
  in_transaction_ = true;
  if (!write_lock) return;
  try {
    TakeWritersLock();
  } catch (...) {
    EndTransaction(false);
    throw;
  }
}

void PostgresBackend::TakeWritersLock() {
  // Writing transactions of one database take turns, as on the embedded file: a dictionary call
  // reads the next object id and the next physical name and then uses them, which two calls at
  // once would both take. The lock is the database's own advisory lock, held to the end of the
  // transaction, waited for up to the lock timeout (1222).
  Run("SELECT pg_advisory_xact_lock(" + std::to_string(kWriterLock) + ")");
  writers_lock_ = true;
}

void PostgresBackend::LockCatalog() {
  // Every change of the catalogue waits for the writers' turn, so that no one changes it under a
  // session that holds the turn; outside a transaction there is nothing to hold it for.
  if (writers_lock_ || !(in_transaction_ || statement_alone_)) return;
  TakeWritersLock();
}

void PostgresBackend::EndTransaction(bool commit) {
  in_transaction_ = false;
  statement_alone_ = false;
  savepoint_open_ = false;
  release_pending_ = false;
  writers_lock_ = false;
  locked_version_.reset();
  if (commit) {
    setting_in_transaction_ = false;
  } else {
    // A temporary catalogue made inside the work rolled back is gone with it: look again.
    temporary_catalog_ = false;
    ForgetRolledBackSettings();
  }
  ++messages_sent_;
  try {
    connection_->EndTransaction(commit);
  } catch (...) {
    connection_->SetAutoCommit(true);
    throw;
  }
  connection_->SetAutoCommit(true);
}

void PostgresBackend::CommitTransaction() { EndTransaction(true); }

void PostgresBackend::RollbackTransaction() { EndTransaction(false); }

void PostgresBackend::BeginStatement() {
  if (in_transaction_) {
    // The last statement's savepoint is released in the same message: one round trip a statement.
    Run(release_pending_ ? "RELEASE SAVEPOINT vm_statement; SAVEPOINT vm_statement" : "SAVEPOINT vm_statement");
    release_pending_ = false;
    savepoint_open_ = true;
    return;
  }
  // A statement outside a transaction is one of its own: its parts commit or fail together.
  connection_->SetAutoCommit(false);
  statement_alone_ = true;
}

void PostgresBackend::EndStatement() {
  if (statement_alone_) {
    statement_alone_ = false;
    return EndTransaction(true);
  }
  if (savepoint_open_) {
    savepoint_open_ = false;
    release_pending_ = true;
  }
}

void PostgresBackend::UndoStatement() noexcept {
  try {
    if (statement_alone_) {
      statement_alone_ = false;
      return EndTransaction(false);
    }
    if (savepoint_open_) {
      savepoint_open_ = false;
      temporary_catalog_ = false;  // it may have been made by the statement undone
      locked_version_.reset();     // and the catalogue's version counted up
      ForgetRolledBackSettings();
      ++messages_sent_;
      Send("ROLLBACK TO SAVEPOINT vm_statement; RELEASE SAVEPOINT vm_statement");
    }
  } catch (const std::exception&) {
    // The transaction is already gone: nothing to undo.
  }
}

void PostgresBackend::SetLockTimeout(std::chrono::milliseconds timeout) { wanted_wait_ = timeout; }

std::chrono::milliseconds PostgresBackend::SetThreadLockWait(std::chrono::milliseconds timeout) {
  std::chrono::milliseconds previous = wanted_wait_;
  wanted_wait_ = timeout;
  return previous;
}

void PostgresBackend::SetReadUncommitted(bool /*on*/) {
  // The server reads committed rows at either level (it has no dirty reads): both are read
  // committed there, set once whatever the database's default level.
  if (read_committed_set_) return;
  RunSetting("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL READ COMMITTED");
  read_committed_set_ = true;
}

std::int64_t PostgresBackend::CatalogVersion() {
  if (writers_lock_ && locked_version_) return *locked_version_;
  PostgresStatement version(*this, "SELECT version FROM " + QualifiedName("main", "__vm_meta"));
  std::int64_t read = ReadNumber(version);
  if (writers_lock_) locked_version_ = read;
  return read;
}

std::int64_t PostgresBackend::CountCatalogChange() {
  PostgresStatement count(*this,
                          "UPDATE " + QualifiedName("main", "__vm_meta") + " SET version = version + 1 RETURNING version");
  std::int64_t version = ReadNumber(count);
  if (writers_lock_) locked_version_ = version;
  return version;
}

bool PostgresBackend::Attach(const tsql::LinkedDatabase& linked, const std::string& schema) {
  return links_.Attach(linked, schema);
}

void PostgresBackend::Detach(const std::string& schema) { links_.Detach(schema); }

void PostgresBackend::SetLinkedLogin(const std::string& server, const std::string& source, const std::string& user,
                                     const std::string& password) {
  links_.SetLogin(server, source, user, password);
}

void PostgresBackend::DropLinkedServer(const std::string& server) { links_.DropServer(server); }

bool PostgresBackend::HasEngineTables() {
  PostgresStatement probe(*this, "SELECT CASE WHEN to_regclass('velmora.__vm_meta') IS NULL THEN 0 ELSE 1 END");
  return probe.Holds();
}

void PostgresBackend::CreateEngineTables() {
  if (HasEngineTables()) {
    throw tsql::Error(1801, "Database '" + connection_->DatabaseName() + "' already holds the engine's catalogue.");
  }
  const std::string schema = QuoteName(kEngineSchema);
  BeginTransaction(true);
  try {
    Run("CREATE SCHEMA " + schema);
    Run(tsql::postgres::CreateCollationStatement());
    Run("CREATE TABLE " + schema + ".__vm_types(xusertype bigint PRIMARY KEY, name text COLLATE " +
        std::string(tsql::postgres::kTextCollation) +
        " NOT NULL, xtype bigint NOT NULL, length bigint NOT NULL, xprec bigint NOT NULL, xscale bigint NOT NULL, "
        "variable bigint NOT NULL)");
    Run("INSERT INTO " + schema + ".__vm_types(name, xtype, xusertype, length, xprec, xscale, variable) VALUES " +
        std::string(tsql::Catalog::TypeRows()));
    Run("CREATE DOMAIN " + std::string(kTinyIntDomain) + " AS integer CHECK (VALUE BETWEEN 0 AND 255)");
    Run(EngineTablesSql(schema));
    for (const std::string& statement : CatalogViewStatements()) Run(statement);
    Run("CREATE TABLE " + schema + ".__vm_meta(version bigint NOT NULL)");
    Run("INSERT INTO " + schema + ".__vm_meta VALUES (0)");
    CommitTransaction();
  } catch (...) {
    RollbackTransaction();
    throw;
  }
}

void PostgresBackend::EnsureTemporaryCatalog() {
  if (temporary_catalog_) return;
  PostgresStatement probe(*this, "SELECT CASE WHEN to_regclass('pg_temp.__vm_objects') IS NULL THEN 0 ELSE 1 END");
  if (!probe.Holds()) Run(EngineTablesSql("pg_temp"));
  temporary_catalog_ = true;
}

bool PostgresBackend::DropTemporaryTables() {
  // A session that never named a temporary table has none to drop.
  if (!temporary_used_) return false;
  PostgresStatement any(*this,
                        "SELECT CASE WHEN EXISTS (SELECT 1 FROM pg_class WHERE relnamespace = pg_my_temp_schema() "
                        "AND relkind = 'r' AND relname NOT LIKE '\\_\\_vm\\_%') THEN 1 ELSE 0 END");
  bool had_tables = any.Holds();
  Run("DISCARD TEMP");
  temporary_catalog_ = false;
  temporary_used_ = false;
  return had_tables;
}

}  // namespace velmora::ado
