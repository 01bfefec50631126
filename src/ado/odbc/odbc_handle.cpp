#include "ado/odbc/odbc_handle.h"

#include <string>

#include "ado/errors.h"
#include "ado/odbc/odbc_provider.h"

namespace velmora::ado {
namespace {

// Every diagnostic record of `handle`, joined; the first record's native error number.
std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle, SQLINTEGER& native) {
  std::string message;
  native = 0;
  for (SQLSMALLINT record = 1;; ++record) {
    SQLCHAR state[6] = {};
    SQLCHAR text[1024] = {};
    SQLINTEGER record_native = 0;
    SQLSMALLINT length = 0;
    SQLRETURN rc = SQLGetDiagRec(type, handle, record, state, &record_native, text, sizeof text, &length);
    if (!SQL_SUCCEEDED(rc)) break;
    if (record == 1) native = record_native;
    if (!message.empty()) message += "\n";
    message += reinterpret_cast<const char*>(text);
  }
  return message.empty() ? "The ODBC driver reported an error without a message." : message;
}

}  // namespace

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

void OdbcHandle::Check(SQLRETURN rc) const {
  if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) return;
  SQLINTEGER native = 0;
  std::string message = Diagnostics(type_, handle_, native);
  RaiseDatabaseError(kOdbcErrorSource, message, native);
}

}  // namespace velmora::ado
