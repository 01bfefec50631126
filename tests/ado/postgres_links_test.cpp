// Four-part names on a PostgreSQL database: a linked server reads another database of the
// server through postgres_fdw, inside the reader's transaction, with its login kept in the
// server's own store and never in the catalogue. Needs a server (see postgres_server.h).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ado/odbc/odbc_session.h"
#include "ado/postgres/postgres_backend.h"
#include "ado/postgres_server.h"
#include "host/connection_string.h"
#include "tsql/engine.h"
#include "tsql/error.h"
#include "tsql/postgres/printer.h"

namespace velmora::ado {
namespace {

// Tests four-part names through a linked server: each test opens a PostgreSQL-backed engine
// session on a scratch target database, links it back to the same server, and reads the scratch
// source database's table Src through that link. SetUp builds both databases and fills Src with
// two rows, one of them Chinese text. Link must run on a session before any four-part name is
// used. Rows flattens every result set into one string per row, so results compare as plain text.
class PostgresLinksTest : public ::testing::Test {
 protected:
  // A missing server skips the test rather than failing it; both scratch databases live on that
  // one server, so the link points back at it.
  void SetUp() override {
    std::optional<std::string> server = testing::PostgresServer();
    if (!server) GTEST_SKIP() << testing::kNoPostgres;
    source_ = std::make_unique<testing::ScratchPostgresDatabase>(*server);
    target_ = std::make_unique<testing::ScratchPostgresDatabase>(*server);
    host::ConnectionString odbc(*server);
    // The link's data source is Server and Port joined by a comma, e.g. server db and port 5432
    // give "db,5432".
    data_source_ = odbc.Get("Server") + "," + odbc.Get("Port");
    // The source must be an engine database before its script runs; GO splits the script into a
    // CREATE batch and an INSERT batch.
    tsql::Session source = Open(*source_, true);
    source.ExecuteScript("CREATE TABLE Src (ID int, Name nvarchar(10))\nGO\n"
                         "INSERT INTO Src VALUES (1, N'甲') INSERT INTO Src VALUES (2, 'b')");
  }

  // An engine session on `database`, made an engine database first when `create` says so.
  static tsql::Session Open(const testing::ScratchPostgresDatabase& database, bool create) {
    auto backend = std::make_unique<PostgresBackend>(std::make_shared<OdbcConnection>(database.OdbcString()));
    if (create) backend->CreateEngineTables();
    return tsql::Session::Open(tsql::Target{std::move(backend), &tsql::postgres::PostgresPrinter()});
  }
  static std::vector<std::string> Rows(tsql::Session& session, const std::string& query) {
    std::vector<std::string> rows;
    for (const auto& set : session.Execute(query).sets) {
      for (const auto& row : set.rows) {
        std::string text;
        // Values are joined by '|' with no leading separator, so a row (1, 甲) becomes "1|甲".
        for (size_t i = 0; i < row.size(); ++i) text += (i ? "|" : "") + row[i].ToString();
        rows.push_back(text);
      }
    }
    return rows;
  }
  void Link(tsql::Session& target, const std::string& data_source) {
    target.Execute("sp_addlinkedserver 'Link_HRImport', '', 'SQLOLEDB', '" + data_source + "'");
    // The password is a marker string, so the test can later search the catalogue for it and show
    // that it was not stored there.
    target.Execute("EXEC sp_addlinkedsrvlogin 'Link_HRImport', 'false', Null, 'postgres', 'not-in-the-catalogue'");
  }

  std::unique_ptr<testing::ScratchPostgresDatabase> source_;
  std::unique_ptr<testing::ScratchPostgresDatabase> target_;
  std::string data_source_;
};

TEST_F(PostgresLinksTest, AFourPartNameCopiesRowsInsideTheReadersTransaction) {
  tsql::Session target = Open(*target_, true);
  Link(target, data_source_);
  target.Execute("CREATE TABLE Dst (ID int, Name nvarchar(10))");
  const std::string copy = "SELECT a.* INTO #work FROM Link_HRImport." + source_->Name() +
                           ".dbo.Src a INSERT INTO Dst SELECT * FROM #work DROP TABLE #work";
  // The first copy is rolled back, and an empty Dst then shows that the linked read and the insert
  // shared the reader's transaction.
  target.Begin();
  target.Execute(copy);
  target.Rollback();
  EXPECT_EQ(Rows(target, "SELECT count(*) FROM Dst"), std::vector<std::string>{"0"});
  target.Begin();
  target.Execute(copy);
  target.Commit();
  EXPECT_EQ(Rows(target, "SELECT ID, Name FROM Dst ORDER BY ID"), (std::vector<std::string>{"1|甲", "2|b"}));
  // The login's password must not appear in any datasource column of the server catalogue.
  EXPECT_EQ(Rows(target, "SELECT count(*) FROM master..sysservers WHERE datasource LIKE '%not-in-the%'"),
            std::vector<std::string>{"0"});

  // Another session reads through the same linked server; dropping it takes the foreign server.
  tsql::Session later = Open(*target_, false);
  // A session opened without creating engine tables still sees the link made by the first session.
  EXPECT_EQ(Rows(later, "SELECT count(*) FROM Link_HRImport." + source_->Name() + ".dbo.Src"),
            std::vector<std::string>{"2"});
  // After droplogins removes the server with its logins, no catalogue row for it may remain.
  later.Execute("sp_dropserver 'Link_HRImport', 'droplogins'");
  EXPECT_EQ(Rows(later, "SELECT count(*) FROM master..sysservers WHERE srvname = 'Link_HRImport'"),
            std::vector<std::string>{"0"});
}

TEST_F(PostgresLinksTest, ADatabaseThatCannotBeReachedSaysWhichAndWhy) {
  tsql::Session target = Open(*target_, true);
  Link(target, data_source_);
  try {
    // The link names a database that does not exist, so the read must raise 7303 with both the
    // link and the database in the message.
    target.Execute("SELECT * FROM Link_HRImport.no_such_database.dbo.Src");
    FAIL() << "read a database that does not exist";
  } catch (const tsql::Error& error) {
    EXPECT_EQ(error.Number(), 7303);
    EXPECT_NE(std::string(error.what()).find("Link_HRImport"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("no_such_database"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace velmora::ado
