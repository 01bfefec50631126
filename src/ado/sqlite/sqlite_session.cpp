#include "ado/sqlite/sqlite_session.h"

#include <string>

#include "ado/errors.h"
#include "ado/sqlite/sqlite_provider.h"
#include "ado/text_util.h"

namespace velmora::ado {
namespace {

// The statement with runs of blanks folded to one blank, upper-cased, without a final ";".
std::string Normalized(std::string_view sql) {
  std::string out;
  bool blank = false;
  for (char c : TrimSpace(sql)) {
    bool is_blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (is_blank) {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  if (!out.empty() && out.back() == ';') out.pop_back();
  return ToUpperAscii(out);
}

}  // namespace

std::optional<ResultSet> SqliteSession::Execute(std::string_view sql) {
  std::string statement = Normalized(sql);
  if (statement == "SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED") {
    database_->Exec("PRAGMA read_uncommitted = 1");
    return std::nullopt;
  }
  if (statement == "SET TRANSACTION ISOLATION LEVEL READ COMMITTED") {
    database_->Exec("PRAGMA read_uncommitted = 0");
    return std::nullopt;
  }
  return database_->Run(sql);
}

void SqliteSession::ExecuteProcedure(std::string_view name, const std::vector<Variant>& /*params*/) {
  RaiseDatabaseError(kSqliteProviderName, "The embedded database has no stored procedure \"" + std::string(name) + "\".");
}

std::string_view SqliteSession::ErrorSource() const { return kSqliteProviderName; }

}  // namespace velmora::ado
