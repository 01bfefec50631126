// Runs arbitrary text as a batch on a small in-memory database. Whatever the input, the engine
// must answer with rows or with one of the server's errors: an error without a server number
// means SQLite refused SQL the engine wrote, which is a bug in the binder or printer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tsql/engine.h"

namespace {

velmora::tsql::Session FreshSession() {
  velmora::tsql::Session session = velmora::tsql::Session::Open(":memory:");
  session.Execute(
      "CREATE TABLE T ([ID] [uniqueidentifier] NOT NULL PRIMARY KEY, [Name] [nvarchar](20) NULL, "
      "[Num] [int] NULL, [Amount] [money] NULL, [Rate] [decimal](10,3) NULL, [Wide] [decimal](30,2) NULL, "
      "[Born] [datetime] NULL, [Flag] [bit] NULL)"
      " CREATE TABLE U (ID int NOT NULL, TID uniqueidentifier NULL, Note nvarchar(50))"
      " CREATE INDEX IX_U ON U (TID, Note DESC)"
      " insert into T values ('6E1D1B8A-127D-4F92-AD56-3646A8CF0215', 'Ab', 7, 1.5, -2.125, 12.5, '2020-01-02', 1)"
      " insert into U values (1, '6E1D1B8A-127D-4F92-AD56-3646A8CF0215', '中文')");
  return session;
}

}  // namespace

// Each input runs in a transaction that is rolled back, so every input sees the same fixture;
// an input that ends the transaction itself gets a fresh database for the next one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  static velmora::tsql::Session session = FreshSession();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  session.Begin();
  try {
    session.Execute(text);
  } catch (const velmora::tsql::Error& error) {
    if (error.Number() == velmora::tsql::kEngineError) __builtin_trap();
  }
  if (session.InTransaction()) {
    session.Rollback();
  } else {
    session = FreshSession();
  }
  return 0;
}
