// RAII owner of an ODBC handle (environment, connection or statement), and the diagnostic text
// of the last call on it turned into a ComError.
#ifndef VELMORA_ADO_ODBC_ODBC_HANDLE_H_
#define VELMORA_ADO_ODBC_ODBC_HANDLE_H_

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmora::ado {

// One diagnostic record of the last call on a handle.
struct OdbcDiagnostic {
  std::string sqlstate;
  int32_t native_error = 0;
  std::string text;
};

class OdbcHandle {
 public:
  // Allocates a handle of `type` under `parent` (SQL_NULL_HANDLE for an environment).
  OdbcHandle(SQLSMALLINT type, SQLHANDLE parent);
  ~OdbcHandle();
  OdbcHandle(const OdbcHandle&) = delete;
  OdbcHandle& operator=(const OdbcHandle&) = delete;

  SQLHANDLE get() const { return handle_; }
  SQLSMALLINT type() const { return type_; }
  // Raises ComError (kErrDatabase) with the driver's diagnostic when `rc` is an error.
  void Check(SQLRETURN rc) const;
  // Every diagnostic record of the last call on the handle.
  std::vector<OdbcDiagnostic> Diagnostics() const;

 private:
  SQLSMALLINT type_;
  SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// Reads the text of column `index` of the current row into `out`, in pieces; false for Null.
// `check` raises the error of a failed call.
bool ReadOdbcText(const OdbcHandle& statement, SQLUSMALLINT index, std::string& out,
                  const std::function<void(SQLRETURN)>& check);

}  // namespace velmora::ado

#endif  // VELMORA_ADO_ODBC_ODBC_HANDLE_H_
