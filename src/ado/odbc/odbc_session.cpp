/*
 * Runs SQL for a session over ODBC. Execute opens a statement handle for each call, applies the
 * query timeout, executes the batch directly and keeps the first result that has columns, with
 * every cell read as text and converted by its column's type. ExecuteProcedure builds a call
 * escape, binds one text parameter for each value and drains every result. Failed calls go through
 * OdbcSession::Check; on a PostgreSQL server the first error diagnostic becomes the T-SQL server's
 * number and message, and constraint facts for it are read from the catalogue on the connection.
 * OdbcConnection sets ODBC 3 behaviour before connecting and records whether the server is
 * PostgreSQL and the database's name.
 */
#include "ado/odbc/odbc_session.h"

#include <algorithm>

#include "ado/errors.h"
#include "ado/odbc/odbc_provider.h"
#include "ado/postgres/server_errors.h"
#include "ado/value_conversion.h"

namespace velmora::ado {
namespace {

// Raises the error of a failed call; SQL_SUCCESS_WITH_INFO (a server notice) is no error.
using Checker = std::function<void(SQLRETURN)>;

// Is consulted only when the declared type name gives kVarWChar; any code not listed, character
// types included, stays kVarWChar.
DataType DataTypeFromSqlType(SQLSMALLINT sql_type) {
  switch (sql_type) {
    case SQL_INTEGER: return DataType::kInteger;
    case SQL_SMALLINT: return DataType::kSmallInt;
    case SQL_TINYINT: return DataType::kTinyInt;
    case SQL_BIGINT: return DataType::kBigInt;
    case SQL_BIT: return DataType::kBoolean;
    case SQL_DECIMAL:
    case SQL_NUMERIC: return DataType::kDecimal;
    case SQL_DOUBLE:
    case SQL_FLOAT:
    case SQL_REAL: return DataType::kDouble;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP:
    case SQL_DATE: return DataType::kDate;
    case SQL_GUID: return DataType::kGuid;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return DataType::kBinary;
    default: return DataType::kVarWChar;
  }
}

// The declared type name decides first, and the ODBC type code decides only when that name yields
// the kVarWChar fallback. For example, a SQL_BIGINT column whose name maps to nothing becomes
// kBigInt.
ColumnInfo DescribeColumn(const OdbcHandle& statement, SQLUSMALLINT index, const Checker& check) {
  SQLCHAR name[256] = {};
  SQLSMALLINT name_length = 0, sql_type = 0, digits = 0, nullable = 0;
  SQLULEN size = 0;
  check(SQLDescribeCol(statement.get(), index, name, sizeof name, &name_length, &sql_type, &size, &digits, &nullable));
  SQLCHAR type_name[128] = {};
  SQLSMALLINT type_length = 0;
  SQLColAttribute(statement.get(), index, SQL_DESC_TYPE_NAME, type_name, sizeof type_name, &type_length, nullptr);
  ColumnInfo column;
  column.name = reinterpret_cast<const char*>(name);
  column.type = DataTypeFromDeclared(reinterpret_cast<const char*>(type_name));
  if (column.type == DataType::kVarWChar) column.type = DataTypeFromSqlType(sql_type);
  // The driver's SQLULEN size is narrowed to 32 bits.
  column.defined_size = static_cast<int32_t>(size);
  return column;
}

// All columns are described before the first fetch because RowStore is sized by the column count.
// Each fetched row then appends exactly `columns` cells in column order, each either a null or
// text converted by its column's type, so the cells stay aligned by column.
ResultSet FetchAll(const OdbcHandle& statement, SQLSMALLINT columns, const Checker& check) {
  ResultSet result;
  for (SQLSMALLINT i = 1; i <= columns; ++i) {
    result.columns.push_back(DescribeColumn(statement, static_cast<SQLUSMALLINT>(i), check));
  }
  result.rows = RowStore(result.columns.size());
  // The buffer is reused for every cell of every row.
  std::string text;
  for (;;) {
    SQLRETURN rc = SQLFetch(statement.get());
    if (rc == SQL_NO_DATA) break;
    check(rc);
    for (SQLSMALLINT i = 1; i <= columns; ++i) {
      if (ReadOdbcText(statement, static_cast<SQLUSMALLINT>(i), text, check)) {
        AppendFromText(result.columns[static_cast<size_t>(i - 1)].type, text, result.rows);
      } else {
        result.rows.AppendNull();
      }
    }
  }
  return result;
}

// Reads every result of an executed statement; keeps the first one with columns. A statement
// of the batch that fails after the first one fails the batch.
std::optional<ResultSet> CollectResults(const OdbcHandle& statement, const Checker& check) {
  std::optional<ResultSet> first;
  for (;;) {
    SQLSMALLINT columns = 0;
    check(SQLNumResultCols(statement.get(), &columns));
    // Only the first result with columns is fetched. SQLMoreResults still steps past later
    // results, so an error in any of them reaches check.
    if (columns > 0 && !first) {
      first = FetchAll(statement, columns, check);
    }
    SQLRETURN rc = SQLMoreResults(statement.get());
    if (rc == SQL_NO_DATA) break;
    check(rc);
  }
  return first;
}

// Short text answers of SQLGetInfo.
std::string InfoText(const OdbcHandle& connection, SQLUSMALLINT item) {
  SQLCHAR text[256] = {};
  SQLSMALLINT length = 0;
  // A failed call gives an empty string, so a failed SQL_DBMS_NAME leaves the connection marked as
  // not PostgreSQL.
  if (!SQL_SUCCEEDED(SQLGetInfo(connection.get(), item, text, sizeof text, &length))) return {};
  return reinterpret_cast<const char*>(text);
}

// The catalogue's facts about a constraint or index, read on `connection`; nothing when the
// query fails (for example in a transaction the server has already aborted).
std::optional<ConstraintFacts> ReadConstraintFacts(const OdbcHandle& connection, std::string_view name,
                                                   std::string_view table) {
  try {
    // Uses a new statement on the connection handle, so the failed statement's diagnostics stay on
    // its own handle while this query runs.
    OdbcHandle statement(SQL_HANDLE_STMT, connection.get());
    std::string sql = ConstraintFactsSql(name, table);
    SQLRETURN rc = SQLExecDirect(statement.get(), reinterpret_cast<SQLCHAR*>(sql.data()), static_cast<SQLINTEGER>(sql.size()));
    if (!SQL_SUCCEEDED(rc) || !SQL_SUCCEEDED(SQLFetch(statement.get()))) return std::nullopt;
    // A ComError thrown while reading the cells is caught below and turns into nullopt.
    Checker check = [&](SQLRETURN result) { statement.Check(result); };
    std::string cells[6];
    // Only the first row is read. Its first cell is the kind letter, and the other five are passed
    // on in order.
    for (SQLUSMALLINT i = 0; i < 6; ++i) ReadOdbcText(statement, static_cast<SQLUSMALLINT>(i + 1), cells[i], check);
    std::optional<ConstraintFacts::Kind> kind = ConstraintKindFromLetter(cells[0]);
    if (!kind) return std::nullopt;
    return ConstraintFacts{*kind, cells[1], cells[2], cells[3], cells[4], cells[5]};
  } catch (const ComError&) {
    return std::nullopt;
  }
}

}  // namespace

OdbcConnection::OdbcConnection(const std::string& connection_string) {
  environment_ = std::make_unique<OdbcHandle>(SQL_HANDLE_ENV, nullptr);
  // The ODBC version is set on the environment before a connection handle is allocated from it.
  environment_->Check(SQLSetEnvAttr(environment_->get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
  connection_ = std::make_unique<OdbcHandle>(SQL_HANDLE_DBC, environment_->get());
  // SQLDriverConnect takes a non-const buffer, hence the copy.
  std::string text = connection_string;
  connection_->Check(SQLDriverConnect(connection_->get(), nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                      static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
  // This is set only after a successful connect, so the destructor disconnects only a connected
  // handle.
  connected_ = true;
  connection_string_ = connection_string;
  postgres_ = InfoText(*connection_, SQL_DBMS_NAME) == "PostgreSQL";
  database_ = InfoText(*connection_, SQL_DATABASE_NAME);
}

OdbcConnection::~OdbcConnection() {
  // The members then free connection_ before environment_, in reverse declaration order.
  if (connected_) SQLDisconnect(connection_->get());
}

void OdbcConnection::SetAutoCommit(bool on) {
  auto value = on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
  connection_->Check(SQLSetConnectAttr(connection_->get(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(value), 0));
}

void OdbcConnection::EndTransaction(bool commit) {
  connection_->Check(SQLEndTran(SQL_HANDLE_DBC, connection_->get(), commit ? SQL_COMMIT : SQL_ROLLBACK));
}

void OdbcSession::LimitTime(const OdbcHandle& statement) const {
  // A driver without query timeouts refuses the attribute; its statements then run unbounded.
  SQLULEN seconds = timeout_seconds_ > 0 ? static_cast<SQLULEN>(timeout_seconds_) : 0;
  SQLSetStmtAttr(statement.get(), SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(seconds), 0);
}

std::optional<ResultSet> OdbcSession::Execute(std::string_view sql) {
  OdbcHandle statement(SQL_HANDLE_STMT, connection_->Handle().get());
  LimitTime(statement);
  std::string text(sql);
  SQLRETURN rc = SQLExecDirect(statement.get(), reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLINTEGER>(text.size()));
  // A searched update or delete that touches no rows returns SQL_NO_DATA; it then has no result
  // set, and later results are not read.
  if (rc == SQL_NO_DATA) return std::nullopt;
  // Captures `statement` and `sql` by reference, so it is valid only within this call.
  Checker check = [&](SQLRETURN result) { Check(statement, result, sql); };
  check(rc);
  return CollectResults(statement, check);
}

void OdbcSession::Check(const OdbcHandle& statement, SQLRETURN rc, std::string_view sql) const {
  // SQL_SUCCESS_WITH_INFO passes SQL_SUCCEEDED, so notices raise nothing.
  if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) return;
  // RaisePostgresError never returns, so statement.Check is reached only for other servers.
  if (connection_->IsPostgres()) RaisePostgresError(statement, sql);
  statement.Check(rc);
}

void OdbcSession::RaisePostgresError(const OdbcHandle& statement, std::string_view sql) const {
  ServerError mapped = PostgresServerError(*connection_, statement, sql);
  RaiseDatabaseError(kOdbcErrorSource, std::move(mapped.message), mapped.number);
}

ServerError PostgresServerError(const OdbcConnection& connection, const OdbcHandle& statement, std::string_view sql) {
  std::vector<OdbcDiagnostic> records = statement.Diagnostics();
  // The error is the first record that is not a notice or a warning.
  auto error = std::find_if(records.begin(), records.end(), [](const OdbcDiagnostic& record) {
    // SQLSTATE class 00 is success and class 01 is a warning.
    return !record.sqlstate.starts_with("00") && !record.sqlstate.starts_with("01");
  });
  if (error == records.end()) statement.Check(SQL_ERROR);
  const OdbcHandle& handle = connection.Handle();
  // The lookup runs through a new statement on the connection, so it can be called while
  // `statement` still holds its diagnostics.
  ConstraintLookup lookup = [&handle](std::string_view name, std::string_view table) {
    return ReadConstraintFacts(handle, name, table);
  };
  return MapPostgresError(ParseDriverDiagnostic(error->sqlstate, error->text), sql, connection.DatabaseName(), lookup);
}

void OdbcSession::ExecuteProcedure(std::string_view name, const std::vector<Variant>& params) {
  OdbcHandle statement(SQL_HANDLE_STMT, connection_->Handle().get());
  LimitTime(statement);
  // With two parameters the text becomes "{call p(?,?)}", and with none it becomes "{call p()}".
  // The name is inserted as given.
  std::string call = "{call " + std::string(name) + "(";
  for (size_t i = 0; i < params.size(); ++i) call += i == 0 ? "?" : ",?";
  call += ")}";
  // The buffers are sized before binding and kept until execution, because ODBC reads bound
  // buffers at SQLExecDirect and reallocating would move them.
  std::vector<std::string> texts(params.size());
  std::vector<SQLLEN> indicators(params.size());
  for (size_t i = 0; i < params.size(); ++i) {
    // Null and empty Variants both bind as SQL NULL through SQL_NULL_DATA.
    bool null = params[i].IsNull() || params[i].IsEmpty();
    texts[i] = null ? "" : params[i].ToString();
    indicators[i] = null ? SQL_NULL_DATA : static_cast<SQLLEN>(texts[i].size());
    // An empty string binds with column size 1 and length 0.
    statement.Check(SQLBindParameter(statement.get(), static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                                     SQL_VARCHAR, std::max<SQLULEN>(texts[i].size(), 1), 0, texts[i].data(),
                                     static_cast<SQLLEN>(texts[i].size()), &indicators[i]));
  }
  SQLRETURN rc = SQLExecDirect(statement.get(), reinterpret_cast<SQLCHAR*>(call.data()), static_cast<SQLINTEGER>(call.size()));
  Check(statement, rc, call);
  // Drains every result so that an error from a statement after the first still raises.
  for (rc = SQLMoreResults(statement.get()); rc != SQL_NO_DATA; rc = SQLMoreResults(statement.get())) {
    Check(statement, rc, call);
  }
}

std::string_view OdbcSession::ErrorSource() const { return kOdbcErrorSource; }

}  // namespace velmora::ado
