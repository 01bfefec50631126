/*
 * Owns ODBC handles, freeing each one when its owner goes, and turns a failed call's diagnostic
 * records into a database ComError. ReadOdbcText reads a column's text through a fixed buffer, in
 * as many calls as it needs.
 */
#include "ado/odbc/odbc_handle.h"

#include <string>

#include "ado/errors.h"
#include "ado/odbc/odbc_provider.h"

namespace velmora::ado {

OdbcHandle::OdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
  SQLRETURN rc = SQLAllocHandle(type, parent, &handle_);
  if (!SQL_SUCCEEDED(rc)) {
    handle_ = SQL_NULL_HANDLE;
    RaiseDatabaseError(kOdbcErrorSource, "The ODBC driver manager could not allocate a handle.");
  }
}

OdbcHandle::~OdbcHandle() {
  if (handle_ != SQL_NULL_HANDLE) SQLFreeHandle(type_, handle_);
}

std::vector<OdbcDiagnostic> OdbcHandle::Diagnostics() const {
  std::vector<OdbcDiagnostic> records;
  // Records are numbered from 1, and the first one SQLGetDiagRec does not return successfully ends
  // the list.
  for (SQLSMALLINT record = 1;; ++record) {
    SQLCHAR state[6] = {};
    SQLCHAR text[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLRETURN rc = SQLGetDiagRec(type_, handle_, record, state, &native, text, sizeof text, &length);
    if (!SQL_SUCCEEDED(rc)) break;
    records.push_back({reinterpret_cast<const char*>(state), native, reinterpret_cast<const char*>(text)});
  }
  return records;
}

void OdbcHandle::Check(SQLRETURN rc) const {
  // SQL_NO_DATA, as from a fetch past the last row, is not treated as an error.
  if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) return;
  std::string message;
  std::vector<OdbcDiagnostic> records = Diagnostics();
  for (const OdbcDiagnostic& record : records) message += (message.empty() ? "" : "\n") + record.text;
  if (message.empty()) message = "The ODBC driver reported an error without a message.";
  // Every record's text goes into the message, one per line, but only the first record's native
  // number is kept.
  RaiseDatabaseError(kOdbcErrorSource, message, records.empty() ? 0 : records.front().native_error);
}

bool ReadOdbcText(const OdbcHandle& statement, SQLUSMALLINT index, std::string& out,
                  const std::function<void(SQLRETURN)>& check) {
  out.clear();
  char buffer[4096];
  for (;;) {
    SQLLEN indicator = 0;
    SQLRETURN rc = SQLGetData(statement.get(), index, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
    // SQL_NO_DATA means the column was already read to its end.
    if (rc == SQL_NO_DATA) return true;
    check(rc);
    if (indicator == SQL_NULL_DATA) return false;
    // The buffer keeps one byte for its terminating null, so a full piece is 4095 bytes. A
    // 5000-byte value arrives as 4095 bytes with SQL_SUCCESS_WITH_INFO, then 905 bytes with
    // SQL_SUCCESS, which ends the loop.
    size_t piece = (indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof buffer)) ? sizeof buffer - 1
                                                                                                 : static_cast<size_t>(indicator);
    out.append(buffer, piece);
    if (rc == SQL_SUCCESS) return true;
  }
}

}  // namespace velmora::ado
