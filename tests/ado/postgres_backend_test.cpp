// The engine's storage on a real PostgreSQL server: statements prepared and run with bound
// values, rows typed as the engine types them, statement atomicity inside and outside a
// transaction, lock waits, the catalogue version and temporary tables. Needs a server (see
// postgres_server.h); skips loudly without one.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "ado/postgres/postgres_backend.h"
#include "ado/postgres_server.h"
#include "ado/scratch_database.h"
#include "tsql/catalog/catalog.h"
#include "tsql/engine.h"
#include "tsql/error.h"
#include "tsql/postgres/printer.h"

namespace velmora::ado {
namespace {

using tsql::SqlType;
using tsql::TypeId;
using tsql::Value;

// Collects the rows a statement sends.
struct Rows : tsql::ResultSink {
  std::vector<std::vector<Value>> rows;
  void BeginSet(const std::vector<tsql::ResultColumn>&) override {}
  void Row(std::vector<Value>& row) override { rows.push_back(row); }
  void EndSet() override {}
};

class PostgresBackendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::optional<std::string> server = testing::PostgresServer();
    if (!server) return;
    database_ = new testing::ScratchPostgresDatabase(*server);
    PostgresBackend setup(Connect());
    EXPECT_FALSE(setup.HasEngineTables());
    setup.CreateEngineTables();
  }
  static void TearDownTestSuite() {
    delete database_;
    database_ = nullptr;
  }
  void SetUp() override {
    if (!database_) GTEST_SKIP() << testing::kNoPostgres;
    backend_ = std::make_unique<PostgresBackend>(Connect());
    backend_->Execute("DROP TABLE IF EXISTS t; CREATE TABLE t (id int CONSTRAINT pk_t PRIMARY KEY, name varchar(20))");
  }

  static std::shared_ptr<OdbcConnection> Connect() { return std::make_shared<OdbcConnection>(database_->OdbcString()); }

  static std::vector<std::vector<Value>> Select(PostgresBackend& backend, const std::string& sql,
                                                const std::vector<tsql::ResultColumn>& columns) {
    Rows rows;
    backend.Prepare(sql)->SendRows(columns, rows);
    return rows.rows;
  }
  // The ids in t, as another connection sees them.
  static std::vector<std::int64_t> CommittedIds() {
    PostgresBackend other(Connect());
    std::vector<std::int64_t> ids;
    for (const auto& row : Select(other, "SELECT id FROM t ORDER BY id", {{"id", SqlType::Of(TypeId::kInt)}})) {
      ids.push_back(row[0].AsInteger());
    }
    return ids;
  }
  void Insert(int id) {
    auto insert = backend_->Prepare("INSERT INTO t VALUES (?, 'x')");
    insert->Bind({Value::Integer(TypeId::kInt, id)});
    insert->RunChange();
  }
  // Runs one statement as the executor does: atomic on its own.
  template <class F>
  void Statement(F&& body) {
    backend_->BeginStatement();
    try {
      body();
    } catch (...) {
      backend_->UndoStatement();
      throw;
    }
    backend_->EndStatement();
  }
  static int Raised(const std::function<void()>& body) {
    try {
      body();
    } catch (const tsql::Error& error) {
      return error.Number();
    }
    return 0;
  }

  static testing::ScratchPostgresDatabase* database_;
  std::unique_ptr<PostgresBackend> backend_;
};

testing::ScratchPostgresDatabase* PostgresBackendTest::database_ = nullptr;

TEST_F(PostgresBackendTest, BoundValuesComeBackTypedAsTheEngineTypesThem) {
  backend_->Execute(
      "DROP TABLE IF EXISTS v; CREATE TABLE v (i int, s varchar(20), m numeric(19,4), d numeric(10,2), "
      "t timestamp(3), g uuid, f double precision, b bytea, flag smallint)");
  auto insert = backend_->Prepare("INSERT INTO v VALUES (?, ?, CAST(? AS numeric), CAST(? AS numeric), "
                                  "CAST(? AS timestamp), CAST(? AS uuid), ?, ?, ?)");
  insert->Bind({Value::Integer(TypeId::kInt, -7), Value::Text(TypeId::kNVarChar, "张三 O'Neil"),
                Value::Text(TypeId::kMoney, "12.5"), Value::Text(TypeId::kDecimal, "3"),
                Value::Text(TypeId::kDateTime, "2024-01-31 10:20:30.5"),
                Value::Text(TypeId::kUniqueIdentifier, "6e1d1b8a-127d-4f92-ad56-3646a8cf0215"),
                Value::Real(TypeId::kFloat, 0.25), Value::Binary(TypeId::kVarBinary, {0, 1, 255}),
                Value::Integer(TypeId::kBit, 1)});
  EXPECT_EQ(insert->RunChange(), 1);
  insert->Bind({Value::Null(TypeId::kInt), Value::Null(TypeId::kNVarChar), Value::Null(TypeId::kMoney),
                Value::Null(TypeId::kDecimal), Value::Null(TypeId::kDateTime), Value::Null(TypeId::kUniqueIdentifier),
                Value::Null(TypeId::kFloat), Value::Null(TypeId::kVarBinary), Value::Null(TypeId::kBit)});
  EXPECT_EQ(insert->RunChange(), 1);

  SqlType decimal = tsql::WithParameters(TypeId::kDecimal, 10, 2);
  const std::vector<tsql::ResultColumn> columns = {
      {"i", SqlType::Of(TypeId::kInt)},           {"s", SqlType::Of(TypeId::kNVarChar)},
      {"m", SqlType::Of(TypeId::kMoney)},         {"d", decimal},
      {"t", SqlType::Of(TypeId::kDateTime)},      {"g", SqlType::Of(TypeId::kUniqueIdentifier)},
      {"f", SqlType::Of(TypeId::kFloat)},         {"b", SqlType::Of(TypeId::kVarBinary)},
      {"flag", SqlType::Of(TypeId::kBit)}};
  auto rows = Select(*backend_, "SELECT i, s, m, d, t, g, f, b, flag FROM v ORDER BY i NULLS LAST", columns);
  ASSERT_EQ(rows.size(), 2u);
  const std::vector<Value> expected = {
      Value::Integer(TypeId::kInt, -7),
      Value::Text(TypeId::kNVarChar, "张三 O'Neil"),
      Value::Text(TypeId::kMoney, "12.5000"),
      Value::Text(TypeId::kDecimal, "3.00"),
      Value::Text(TypeId::kDateTime, "2024-01-31 10:20:30.500"),
      Value::Text(TypeId::kUniqueIdentifier, "6E1D1B8A-127D-4F92-AD56-3646A8CF0215"),
      Value::Real(TypeId::kFloat, 0.25),
      Value::Binary(TypeId::kVarBinary, {0, 1, 255}),
      Value::Integer(TypeId::kBit, 1)};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(rows[0][i], expected[i]) << columns[i].name << ": " << rows[0][i].ToString();
    EXPECT_TRUE(rows[1][i].IsNull()) << columns[i].name;
  }
}

TEST_F(PostgresBackendTest, AFailingStatementIsUndoneAloneInsideATransaction) {
  backend_->BeginTransaction(true);
  Statement([&] { Insert(1); });
  EXPECT_EQ(Raised([&] { Statement([&] { Insert(1); }); }), 2627);
  Statement([&] { Insert(2); });  // the transaction goes on after the failure
  EXPECT_TRUE(CommittedIds().empty()) << "nothing is seen before the commit";
  backend_->CommitTransaction();
  EXPECT_EQ(CommittedIds(), (std::vector<std::int64_t>{1, 2}));

  backend_->BeginTransaction(false);
  Statement([&] { Insert(3); });
  backend_->RollbackTransaction();
  EXPECT_EQ(CommittedIds(), (std::vector<std::int64_t>{1, 2}));
}

TEST_F(PostgresBackendTest, OutsideATransactionEachStatementCommitsOrFailsWhole) {
  Statement([&] { Insert(1); });
  EXPECT_EQ(CommittedIds(), (std::vector<std::int64_t>{1}));
  // A statement of two parts: the second fails, so the first is undone with it.
  EXPECT_EQ(Raised([&] {
              Statement([&] {
                Insert(2);
                Insert(1);
              });
            }),
            2627);
  EXPECT_EQ(CommittedIds(), (std::vector<std::int64_t>{1}));
  // Reads outside a statement leave no transaction open: another connection may change the table.
  Select(*backend_, "SELECT id FROM t", {{"id", SqlType::Of(TypeId::kInt)}});
  PostgresBackend other(Connect());
  other.Execute("ALTER TABLE t ADD COLUMN extra int");
}

TEST_F(PostgresBackendTest, ALockHeldElsewhereFailsWith1222AfterTheWait) {
  Statement([&] { Insert(1); });
  PostgresBackend holder(Connect());
  holder.BeginTransaction(false);  // the row's lock, not the writers' turn, is what is waited for
  holder.Execute("UPDATE t SET name = 'held' WHERE id = 1");
  backend_->SetLockTimeout(std::chrono::milliseconds(100));
  backend_->BeginTransaction(true);
  EXPECT_EQ(Raised([&] { Statement([&] { backend_->Execute("UPDATE t SET name = 'mine' WHERE id = 1"); }); }), 1222);
  backend_->RollbackTransaction();
  holder.RollbackTransaction();
}

TEST_F(PostgresBackendTest, CatalogueVersionAndTemporaryTables) {
  const std::int64_t before = backend_->CatalogVersion();
  backend_->CountCatalogChange();
  EXPECT_EQ(backend_->CatalogVersion(), before + 1);
  EXPECT_EQ(backend_->QualifiedName("main", "__vm_objects"), "\"velmora\".\"__vm_objects\"");
  EXPECT_EQ(backend_->QualifiedName("main", "HRMS_Tables"), "public.\"HRMS_Tables\"");

  EXPECT_FALSE(backend_->DropTemporaryTables());
  backend_->Execute("CREATE TEMP TABLE \"#work\" (id int)");
  EXPECT_TRUE(backend_->DropTemporaryTables());
  EXPECT_FALSE(backend_->DropTemporaryTables());
}

TEST_F(PostgresBackendTest, TheCatalogueLivesOnTheServerAndResolvesNamesWithoutCase) {
  EXPECT_TRUE(backend_->HasEngineTables());
  EXPECT_EQ(Raised([&] { backend_->CreateEngineTables(); }), 1801) << "an engine database is never made twice";
  for (const std::string schema : {"main", "temp"}) {
    tsql::Catalog catalog(*backend_, schema);
    const std::int64_t id = catalog.NewObjectId();
    catalog.InsertObject({id, "HRMS_培训记录", "U ", 0, "", true});
    tsql::ColumnInfo column;
    column.name = "Name_EN";
    column.type = tsql::WithParameters(TypeId::kNVarChar, 50, std::nullopt);
    column.nullable = false;
    column.colid = 1;
    catalog.InsertColumn(id, column);
    std::optional<tsql::TableInfo> table = catalog.FindTable("hrms_培训记录");
    ASSERT_TRUE(table) << schema;
    EXPECT_EQ(table->name, "HRMS_培训记录") << "names print as created";
    ASSERT_EQ(table->columns.size(), 1u);
    EXPECT_EQ(table->columns[0].type, column.type);
    EXPECT_FALSE(table->columns[0].nullable);
    EXPECT_TRUE(table->FindColumn("NAME_en"));
    EXPECT_NE(catalog.NewObjectId(), id) << "ids are not given twice";
    catalog.DropTableEntries(id);
    EXPECT_FALSE(catalog.FindTable("HRMS_培训记录"));
  }
}

TEST_F(PostgresBackendTest, TSqlRunsThroughTheEngineOnTheServer) {
  tsql::Session session = tsql::Session::Open(
      tsql::Target{std::make_unique<PostgresBackend>(Connect()), &tsql::postgres::PostgresPrinter()});
  session.ExecuteScript(
      "CREATE TABLE Staff (ID uniqueidentifier NOT NULL CONSTRAINT PK_Staff PRIMARY KEY, "
      "Name nvarchar(20) NOT NULL, Pay money NULL)\n"
      "GO\n"
      "INSERT INTO Staff (ID, Name, Pay) VALUES ('{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}', N'张三', 10.5)\n"
      "INSERT INTO Staff (ID, Name) VALUES (NEWID(), 'abc')\n");
  auto text = [&](const std::string& sql) {
    tsql::BatchResult result = session.Execute(sql);
    std::string out;
    for (const auto& row : result.sets.at(0).rows) {
      for (const auto& value : row) out += (out.empty() || out.back() == '\n' ? "" : "|") + value.ToString();
      out += "\n";
    }
    return out;
  };
  EXPECT_EQ(text("SELECT Name FROM Staff WHERE Name = 'ABC'"), "abc\n") << "names compare without case";
  EXPECT_EQ(text("SELECT Name, Pay FROM staff WHERE ID = '6e1d1b8a-127d-4f92-ad56-3646a8cf0215'"), "张三|10.5000\n");
  try {
    session.Execute("INSERT INTO Staff (ID, Name) VALUES ('6E1D1B8A-127D-4F92-AD56-3646A8CF0215', 'again')");
    ADD_FAILURE() << "a second row with the key was taken";
  } catch (const tsql::Error& error) {
    EXPECT_EQ(error.Number(), 2627) << error.what();
  }
  session.Execute("ALTER TABLE Staff ALTER COLUMN Name nvarchar(40) NULL");
  session.Execute("ALTER TABLE Staff ADD Grade int NOT NULL CONSTRAINT DF_Staff_Grade DEFAULT (3)");
  EXPECT_EQ(text("SELECT COUNT(*), MIN(Grade) FROM Staff"), "2|3\n");
  session.Execute("INSERT INTO Staff (ID) VALUES (NEWID())");
  EXPECT_EQ(text("SELECT COUNT(*) FROM Staff WHERE Name IS NULL AND Grade = 3"), "1\n") << "defaults apply to new rows";
  session.Begin();
  session.Execute("DROP TABLE Staff");
  session.Rollback();
  EXPECT_EQ(text("SELECT COUNT(*) FROM Staff"), "3\n") << "DDL rolls back with its transaction";
  session.Execute("DROP TABLE Staff");
}

// Keeps the text of every statement it prepares, so that a test can ask the server for its plan.
class RecordingBackend : public PostgresBackend {
 public:
  RecordingBackend(std::shared_ptr<OdbcConnection> connection, std::vector<std::string>& prepared)
      : PostgresBackend(std::move(connection)), prepared_(prepared) {}
  std::unique_ptr<tsql::PreparedStatement> Prepare(std::string_view sql) override {
    prepared_.emplace_back(sql);
    return PostgresBackend::Prepare(sql);
  }

 private:
  std::vector<std::string>& prepared_;
};

TEST_F(PostgresBackendTest, EqualityOnTextColumnsOfKeysAndIndexesIsAnIndexLookup) {
  std::vector<std::string> prepared;
  tsql::Session session = tsql::Session::Open(tsql::Target{std::make_unique<RecordingBackend>(Connect(), prepared),
                                                           &tsql::postgres::PostgresPrinter()});
  session.ExecuteScript(
      "CREATE TABLE Lookup (Code nvarchar(20) NOT NULL CONSTRAINT PK_Lookup PRIMARY KEY, Name nvarchar(40) NULL, "
      "Kind char(4) NULL, Tag varchar(10) NULL CONSTRAINT UQ_Lookup_Tag UNIQUE, Num int NULL)\n"
      "CREATE INDEX IX_Lookup_Name ON Lookup (Name, Num)\n"
      "CREATE UNIQUE INDEX IX_Lookup_Kind ON Lookup (Kind DESC, Num)\n");
  backend_->Execute(
      "INSERT INTO public.\"Lookup\" SELECT 'C' || g, 'name ' || g, 'K' || (g % 100), 'T' || g, g "
      "FROM generate_series(1, 20000) AS g; ANALYZE public.\"Lookup\"");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"SELECT Num FROM Lookup WHERE Code = 'c123  '", "123"},  // trailing blanks and case do not count
      {"SELECT Num FROM Lookup WHERE Name = 'NAME 77' AND Num = 77", "77"},
      {"SELECT Num FROM Lookup WHERE Tag = 't500'", "500"},
      {"SELECT Num FROM Lookup WHERE Kind = 'k9' AND Num = 9", "9"},
      {"SELECT Num FROM Lookup WHERE Kind = N'k9 ' AND Num = 9", "9"},
  };
  auto check = [&](const std::string& sql, const std::string& num) {
    tsql::BatchResult result = session.Execute(sql);
    ASSERT_EQ(result.sets.at(0).rows.size(), 1u) << sql;
    EXPECT_EQ(result.sets[0].rows[0][0].ToString(), num) << sql;
    std::string printed;
    for (const std::string& text : prepared) {
      if (text.find("\"Lookup\"") != std::string::npos && text.starts_with("SELECT")) printed = text;
    }
    std::string plan;
    for (const auto& row : Select(*backend_, "EXPLAIN " + printed, {{"plan", SqlType::Of(TypeId::kNVarChar)}})) {
      plan += row[0].ToString() + "\n";
    }
    EXPECT_TRUE(plan.find("Index") != std::string::npos && plan.find("Seq Scan") == std::string::npos)
        << sql << "\n" << printed << "\n" << plan;
    prepared.clear();
  };
  for (const auto& [sql, num] : cases) check(sql, num);

  // A key made again, and an index dropped, take their lookup indexes with them.
  session.ExecuteScript("ALTER TABLE Lookup DROP CONSTRAINT UQ_Lookup_Tag\n"
                        "ALTER TABLE Lookup ADD CONSTRAINT UQ_Lookup_Tag2 UNIQUE (Tag)\n"
                        "DROP INDEX Lookup.IX_Lookup_Kind\n");
  check("SELECT Num FROM Lookup WHERE Tag = 't500'", "500");
  auto lookups = Select(*backend_, "SELECT count(*) FROM pg_indexes WHERE tablename = 'Lookup' AND indexname LIKE '\\_\\_vm\\_eq%'",
                        {{"n", SqlType::Of(TypeId::kInt)}});
  EXPECT_EQ(lookups.at(0)[0].ToString(), "2") << "the primary key's and the new unique key's";
  session.Execute("DROP TABLE Lookup");
}

// The same tables made by the engine on an embedded file and on the server, so that what the
// dictionary sends (catalogue queries, statements that fail) can be compared on both.
class PostgresBesideEmbedded : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::optional<std::string> server = testing::PostgresServer();
    if (!server) return;
    database_ = new testing::ScratchPostgresDatabase(*server);
    file_ = new testing::ScratchDatabase();
    auto connection = std::make_shared<OdbcConnection>(database_->OdbcString());
    PostgresBackend(connection).CreateEngineTables();
    embedded_ = new tsql::Session(tsql::Session::Open(file_->Path()));
    server_ = new tsql::Session(tsql::Session::Open(
        tsql::Target{std::make_unique<PostgresBackend>(connection), &tsql::postgres::PostgresPrinter()}));
    for (tsql::Session* session : {embedded_, server_}) {
      session->ExecuteScript(
          "CREATE TABLE [HRMS_Dept] ([ID] [uniqueidentifier] NOT NULL CONSTRAINT PK_HRMS_Dept PRIMARY KEY, "
          "[Code] varchar(10) NOT NULL CONSTRAINT UQ_HRMS_Dept_Code UNIQUE, "
          "[名称] nvarchar(50) NULL CONSTRAINT DF_HRMS_Dept_名称 DEFAULT (N'无'), [Budget] money NULL, "
          "[Rate] decimal(10,2) NULL, [Active] bit NOT NULL CONSTRAINT DF_HRMS_Dept_Active DEFAULT (1), "
          "[Opened] datetime NULL, [Notes] ntext NULL, [Flag] char(2) NULL)\n"
          "CREATE TABLE 培训记录 (ID int NOT NULL PRIMARY KEY, DeptID uniqueidentifier NULL, Hours float NULL, "
          "Small smallint NULL, Tiny tinyint NULL, Big bigint NULL, Bin varbinary(16) NULL, Stamp smalldatetime NULL, "
          "Pay smallmoney NULL, Score real NULL, Remark nchar(4) NULL, Picture image NULL)\n"
          "ALTER TABLE 培训记录 ADD CONSTRAINT FK_培训记录_Dept FOREIGN KEY (DeptID) REFERENCES HRMS_Dept (ID)\n"
          "CREATE INDEX IX_培训记录_Dept ON 培训记录 (DeptID)\n"
          "ALTER TABLE 培训记录 ADD IsDefaultSingletonValue int NULL "
          "CONSTRAINT df_培训记录_IsDefaultSingletonValue DEFAULT (0)\n"
          "ALTER TABLE 培训记录 ALTER COLUMN Remark nvarchar(40) NULL\n"
          "GO\n"
          "CREATE TABLE #work (ID int NOT NULL, Name nvarchar(10) NULL)\n"
          "CREATE TABLE Sample (N int NULL, Big bigint NULL, Name nvarchar(20) NULL, Short nvarchar(3) NULL, "
          "Rate decimal(10,2) NULL, Zero int NULL, G uniqueidentifier NULL, Tiny tinyint NULL, Flag bit NULL)\n"
          "INSERT INTO Sample VALUES (1, 3000000000, 'abc', 'x', 12345678.91, 0, NEWID(), 1, 1)\n"
          "INSERT INTO Sample VALUES (2, 1, 'abcdef', 'y', 1.5, 0, NEWID(), 2, 0)\n"
          "CREATE TABLE Keys (K nvarchar(10) NOT NULL CONSTRAINT PK_Keys PRIMARY KEY, "
          "V nvarchar(10) NULL CONSTRAINT UQ_Keys_V UNIQUE, W varchar(10) NULL)\n"
          "CREATE UNIQUE INDEX IX_Keys_W ON Keys (W)\n"
          "INSERT INTO Keys VALUES ('a', 'x', 'w')\n");
    }
  }
  static void TearDownTestSuite() {
    delete server_;
    delete embedded_;
    delete file_;
    delete database_;
    server_ = embedded_ = nullptr;
    file_ = nullptr;
    database_ = nullptr;
  }
  void SetUp() override {
    if (!database_) GTEST_SKIP() << testing::kNoPostgres;
  }

  // The rows of `sql` as text, a row a line; dates as their shape only, since each side made its
  // objects at its own time.
  static std::string Answer(tsql::Session& session, const std::string& sql) {
    tsql::BatchResult result = session.Execute(sql);
    std::string out;
    for (const tsql::ResultSet& set : result.sets) {
      for (const tsql::ResultColumn& column : set.columns) out += column.name + "|";
      out += "\n";
      for (const auto& row : set.rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
          const tsql::Value& value = row[i];
          std::string text = value.IsNull() ? "NULL" : value.ToString();
          if (tsql::IsDateTime(value.Type()) && !value.IsNull()) text = std::string(text.size(), 'd');
          out += text + "|";
        }
        out += "\n";
      }
    }
    return out;
  }

  // "number message" of the error `sql` fails with, or "no error".
  static std::string Outcome(tsql::Session& session, const std::string& sql) {
    try {
      session.Execute(sql);
    } catch (const tsql::Error& error) {
      return std::to_string(error.Number()) + " " + error.what();
    }
    return "no error";
  }

  // Runs each statement on both sides: the file's outcome is the error number given (0: none),
  // and the server's is the same, message included (each side names its own database).
  static void ExpectSameOutcomes(const std::vector<std::pair<std::string, int>>& statements) {
    auto outcome = [](tsql::Session& session, const std::string& sql) {
      return std::regex_replace(Outcome(session, sql), std::regex("database \"[^\"]*\""), "database \"{DB}\"");
    };
    for (const auto& [sql, number] : statements) {
      const std::string embedded = outcome(*embedded_, sql);
      EXPECT_TRUE(number ? embedded.starts_with(std::to_string(number) + " ") : embedded == "no error")
          << sql << "\n" << embedded;
      EXPECT_EQ(outcome(*server_, sql), embedded) << sql;
    }
  }

  static testing::ScratchPostgresDatabase* database_;
  static testing::ScratchDatabase* file_;
  static tsql::Session* embedded_;
  static tsql::Session* server_;
};

testing::ScratchPostgresDatabase* PostgresBesideEmbedded::database_ = nullptr;
testing::ScratchDatabase* PostgresBesideEmbedded::file_ = nullptr;
tsql::Session* PostgresBesideEmbedded::embedded_ = nullptr;
tsql::Session* PostgresBesideEmbedded::server_ = nullptr;

TEST_F(PostgresBesideEmbedded, TheDictionarysCatalogueQueriesAnswerAsOnTheEmbeddedFile) {
  const std::vector<std::string> queries = {
      "SELECT * FROM sysobjects ORDER BY id",
      "SELECT * FROM syscolumns ORDER BY id, colid",
      "SELECT * FROM systypes ORDER BY xusertype",
      "SELECT constid, fkeyid, rkeyid, rkeyindid, keycnt FROM sysreferences",
      "SELECT * FROM sysusers ORDER BY uid",
      "SELECT srvid, providername, isremote, rpc, dataaccess FROM master..sysservers",
      // Names resolve without regard to case and come back as created.
      "SELECT id, name, xtype FROM sysobjects WHERE name = 'hrms_DEPT'",
      "SELECT name FROM sysobjects WHERE name LIKE 'df[_]%' ORDER BY name",
      "SELECT id, name FROM sysobjects WHERE xtype IN ('U', 'V') ORDER BY name",
      "SELECT OBJECT_ID('培训记录') AS id, OBJECT_NAME(OBJECT_ID('HRMS_dept')) AS name",
      // Field maintenance: a column that accepts Null, and its default.
      "select a.name FieldName, b.name tableNam,c.name DefName,  c.type,a.cdefault,a.isnullable  from syscolumns a "
      "inner join  sysobjects b on a.id =b.id  Left join sysobjects c on c.id = a.cdefault AND c.type='D'  "
      "where a.isnullable= 1 AND a.name='名称' AND b.Name='hrms_dept' ",
      "SELECT c.name FROM syscolumns c INNER JOIN sysobjects o ON c.id=o.id WHERE o.name='培训记录'",
      "SELECT COUNT(*) AS CNT FROM syscolumns c INNER JOIN sysobjects o ON c.id=o.id  WHERE o.name='培训记录' "
      "AND c.name='remark'",
      "SELECT name FROM sysobjects WHERE name LIKE 'HRMS_%' AND xtype='U'",
      "SELECT name FROM syscolumns WHERE name LIKE 'Is%'",
      "if exists(select c.Name from sysobjects s  inner join syscolumns c on s.id = c.id  where "
      "object_name(s.ID)='培训记录' and c.Name = 'IsDefaultSingletonValue') select 1 AS found",
      "if exists (select *  from sysobjects where name ='df_培训记录_IsDefaultSingletonValue') select 2 AS found",
      // The columns a table has, with their types, as the lost-column query and the SQL shell read them.
      "select st.name as tablename, sf.name as fieldname,sf.xtype as type,sf.length as length,sf.xscale as scale,"
      "stype.name as typename from sysobjects st inner join syscolumns sf on st.id=sf.id inner join systypes stype "
      "on sf.xtype=stype.xusertype where st.name='培训记录' order by sf.colid",
      "SELECT c.id AS object_id, c.name AS name, t.name AS type_name, c.length AS length, c.xprec AS xprec, "
      "c.xscale AS xscale FROM syscolumns c INNER JOIN sysobjects o ON o.id = c.id INNER JOIN systypes t ON "
      "t.xusertype = c.xusertype WHERE o.xtype IN ('U', 'V') ORDER BY c.id, c.colid",
      // Foreign keys of a table, both ways, as the foreign-key switch reads them.
      "SELECT A.Name AS TableName, C.Name AS FKeyName FROM sysobjects A  inner JOIN sysreferences B ON A.id = "
      "B.fkeyid  inner JOIN sysobjects C ON B.constid = C.id  WHERE A.xtype = 'U'  AND a.name='培训记录' Union "
      "SELECT d.Name AS TableName, C.Name AS FKeyName FROM sysobjects A  inner JOIN sysreferences B ON A.id = "
      "B.rkeyid  inner JOIN sysobjects C ON B.constid = C.id  inner JOIN sysobjects d ON c.parent_obj = d.id  "
      "WHERE A.xtype = 'U' AND a.name='HRMS_Dept' order by  TableName,FKeyName ",
      "select b.Name userName, a.Name TableName from sysobjects a inner join sysusers b  on a.uid= b.uid  Where "
      "a.Name='HRMS_DEPT'",
      // Temporary tables are not in the database's catalogue, as on the embedded file.
      "SELECT OBJECT_ID('tempdb..#work') AS id, (SELECT count(*) FROM tempdb..sysobjects WHERE name LIKE '#work%') "
      "AS n",
  };
  for (const std::string& sql : queries) {
    EXPECT_EQ(Answer(*server_, sql), Answer(*embedded_, sql)) << sql;
  }
  EXPECT_EQ(Answer(*server_, "SELECT name FROM sysobjects WHERE name = N'培训记录'"), "name|\n培训记录|\n");
}

// Each statement fails on the server with the number and message it fails with on the file.
TEST_F(PostgresBesideEmbedded, StatementsFailWithTheEmbeddedNumbersAndMessages) {
  const std::vector<std::pair<std::string, int>> statements = {
      {"SELECT (SELECT N FROM Sample) AS n", 512},
      {"UPDATE Sample SET N = (SELECT N FROM Sample)", 512},
      {"SELECT N FROM Sample WHERE N = (SELECT N FROM Sample WHERE Zero = 0)", 512},
      {"SELECT CAST(Name AS int) FROM Sample WHERE Name = 'abc'", 245},
      {"SELECT N FROM Sample WHERE N = Name", 245},
      {"UPDATE Sample SET N = Name WHERE N = 2", 245},
      {"SELECT CAST(Name AS uniqueidentifier) FROM Sample", 8169},
      {"SELECT N FROM Sample WHERE G = Name", 8169},
      {"UPDATE Sample SET G = Name", 8169},
      {"UPDATE Sample SET Short = Name", 8152},
      {"INSERT INTO Sample (Short) SELECT Name FROM Sample", 8152},
      {"SELECT CAST(Big AS int) FROM Sample", 8115},
      {"UPDATE Sample SET N = Big", 8115},
      {"UPDATE Sample SET Tiny = N * 200", 8115},
      {"UPDATE Sample SET Tiny = N - 2", 8115},
      {"INSERT INTO Sample (Tiny) SELECT N + 300 FROM Sample WHERE N = 1", 8115},
      {"SELECT CAST(Name AS smallint) FROM Sample WHERE N = 1", 245},
      {"SELECT CAST(Name AS bigint) FROM Sample WHERE N = 1", 245},
      {"SELECT CAST(Name AS float) FROM Sample WHERE N = 1", 8114},
      {"SELECT CAST(Rate AS decimal(3,1)) FROM Sample", 8115},
      {"SELECT N / Zero FROM Sample", 8134},
      {"SELECT Rate / Zero FROM Sample", 8134},
      {"SELECT N % Zero FROM Sample", 8134},
      {"SELECT CAST(Name AS decimal(10,2)) FROM Sample WHERE Name = 'abc'", 8114},
      {"SELECT CAST(Name AS datetime) FROM Sample WHERE Name = 'abc'", 241},
      {"INSERT INTO Keys VALUES ('A', 'q', NULL)", 2627},
      {"INSERT INTO Keys VALUES ('d', 'X', NULL)", 2627},
      {"INSERT INTO Keys VALUES ('e', 'r', 'W')", 2601},
  };
  for (const auto& [sql, number] : statements) {
    const std::string embedded = Outcome(*embedded_, sql);
    EXPECT_TRUE(embedded.starts_with(std::to_string(number) + " ")) << sql << "\n" << embedded;
    EXPECT_EQ(Outcome(*server_, sql), embedded) << sql;
  }
  // A key refuses a text that differs from one there only by trailing blanks, as on the file
  // (the server's message shows the value without them).
  auto key_error = [](std::string outcome) { return outcome.substr(0, outcome.find(" The duplicate key value")); };
  for (const std::string sql : {"INSERT INTO Keys VALUES ('a  ', 'y', NULL)", "INSERT INTO Keys VALUES ('b', 'x ', NULL)",
                                "INSERT INTO Keys VALUES ('c', 'z', 'w ')"}) {
    const std::string embedded = Outcome(*embedded_, sql);
    EXPECT_TRUE(embedded.starts_with("2627 ") || embedded.starts_with("2601 ")) << sql << "\n" << embedded;
    EXPECT_EQ(key_error(Outcome(*server_, sql)), key_error(embedded)) << sql;
  }
  EXPECT_EQ(Answer(*server_, "SELECT count(*) AS n FROM Keys"), "n|\n1|\n");
  EXPECT_EQ(Answer(*server_, "SELECT N, Short, Tiny, Big FROM Sample ORDER BY N"),
            "N|Short|Tiny|Big|\n1|x|1|3000000000|\n2|y|2|1|\n")
      << "no failed statement changed a row";
}

// #temp tables, made by CREATE TABLE or SELECT INTO, answer as on the file and belong to the
// session that made them.
TEST_F(PostgresBesideEmbedded, TemporaryTablesAnswerAsOnTheFileAndBelongToTheirSession) {
  for (tsql::Session* session : {embedded_, server_}) {
    session->ExecuteScript(
        "SELECT N, Name, Rate INTO #picked FROM Sample WHERE N = 2\n"
        "CREATE TABLE #keyed (Code nvarchar(10) NOT NULL CONSTRAINT PK_keyed PRIMARY KEY, Qty int NULL)\n"
        "INSERT INTO #keyed VALUES ('a', 1)\n"
        "INSERT INTO #keyed SELECT Name, N FROM #picked\n"
        "ALTER TABLE #keyed ADD Note nvarchar(5) NULL CONSTRAINT DF_keyed_Note DEFAULT ('n')\n"
        "INSERT INTO #keyed (Code, Qty) VALUES ('b', 3)\n");
  }
  const std::vector<std::string> queries = {
      "SELECT * FROM #picked",
      "SELECT Code, Qty, Note FROM #keyed ORDER BY Code",
      "SELECT Qty FROM #keyed WHERE Code = 'A  '",
      "SELECT p.Name, k.Qty FROM #picked p INNER JOIN #keyed k ON k.Code = p.Name",
  };
  for (const std::string& sql : queries) EXPECT_EQ(Answer(*server_, sql), Answer(*embedded_, sql)) << sql;
  for (const std::string sql : {"INSERT INTO #keyed (Code) VALUES ('A')", "INSERT INTO #keyed (Code) VALUES (NULL)",
                                "CREATE TABLE #keyed (X int)"}) {
    EXPECT_EQ(Outcome(*server_, sql), Outcome(*embedded_, sql)) << sql;
  }

  tsql::Session other = tsql::Session::Open(tsql::Target{
      std::make_unique<PostgresBackend>(std::make_shared<OdbcConnection>(database_->OdbcString())),
      &tsql::postgres::PostgresPrinter()});
  EXPECT_EQ(Outcome(other, "SELECT * FROM #picked"), "208 Invalid object name '#picked'.");
  other.Execute("CREATE TABLE #picked (Mine int)");  // its own, beside the first session's
  EXPECT_EQ(Answer(other, "SELECT count(*) AS n FROM #picked"), "n|\n0|\n");

  for (tsql::Session* session : {embedded_, server_}) session->ExecuteScript("DROP TABLE #picked\nDROP TABLE #keyed\n");
  EXPECT_EQ(Outcome(*server_, "SELECT * FROM #keyed"), Outcome(*embedded_, "SELECT * FROM #keyed"));
}

// CHECK constraints and foreign keys refuse the same rows on both, with the same message naming
// the constraint as it was created: text compared without case and trailing blanks, Han after
// Latin, NULL passing, names longer than the server's own names can be, and constraints that
// were switched off and on again.
TEST_F(PostgresBesideEmbedded, ConstraintsRefuseTheSameRowsWithTheSameNames) {
  const std::string long_check = "CK_Checked_Name_" + std::string(60, 'n');
  const std::string long_key = "FK_Checked_Keys_" + std::string(60, 'k');
  for (tsql::Session* session : {embedded_, server_}) {
    session->ExecuteScript("CREATE TABLE Checked (ID int NOT NULL, Code nvarchar(10) NULL CONSTRAINT CK_Checked_Code "
                           "CHECK (Code <> 'abc'), Name nvarchar(20) NULL, K nvarchar(10) NULL, CONSTRAINT " +
                           long_check + " CHECK (Name < 'M' OR Name IS NULL), CONSTRAINT " + long_key +
                           " FOREIGN KEY (K) REFERENCES Keys (K))\n"
                           "CREATE TABLE #checked (A int NULL CONSTRAINT CK_temp_A CHECK (A > 0))\n");
  }
  const std::vector<std::pair<std::string, int>> statements = {
      {"INSERT INTO Checked (ID, Code) VALUES (1, 'ABC  ')", 547},
      {"INSERT INTO Checked (ID, Code, Name) VALUES (2, NULL, NULL)", 0},
      {"INSERT INTO Checked (ID, Code, Name) VALUES (3, 'abd', 'lee')", 0},
      {"INSERT INTO Checked (ID, Name) VALUES (4, 'm')", 547},
      {"INSERT INTO Checked (ID, Name) VALUES (5, N'阿')", 547},
      {"UPDATE Checked SET Code = 'Abc' WHERE ID = 2", 547},
      {"INSERT INTO Checked (ID, K) VALUES (6, 'zz')", 547},
      {"INSERT INTO Checked (ID, K) VALUES (7, 'A')", 0},
      {"DELETE FROM Keys WHERE K = 'a'", 547},
      {"ALTER TABLE Checked NOCHECK CONSTRAINT ALL", 0},
      {"INSERT INTO Checked (ID, Name, K) VALUES (8, 'z', 'zz')", 0},
      {"ALTER TABLE Checked CHECK CONSTRAINT ALL", 0},
      {"INSERT INTO Checked (ID, Name) VALUES (9, 'zed')", 547},
      {"INSERT INTO Checked (ID, K) VALUES (10, 'zz')", 547},
      {"ALTER TABLE Checked WITH CHECK CHECK CONSTRAINT " + long_check, 547},
      // Widening a column a check reads keeps the check, without looking at the rows again.
      {"ALTER TABLE Checked ALTER COLUMN Name nvarchar(30) NULL", 0},
      {"INSERT INTO Checked (ID, Name) VALUES (11, 'zz')", 547},
      {"INSERT INTO #checked VALUES (0)", 547},
      {"INSERT INTO #checked VALUES (NULL)", 0},
  };
  ExpectSameOutcomes(statements);
  const std::string rows = "SELECT ID, Code, Name, K FROM Checked ORDER BY ID";
  EXPECT_EQ(Answer(*server_, rows), Answer(*embedded_, rows));
}

// Conditions of every kind the dictionary's tables use are printed for the server with the file's
// meaning: patterns, lists, ranges, functions, dates, bits and GUIDs.
TEST_F(PostgresBesideEmbedded, CheckConditionsOfEveryKindMeanWhatTheyMeanOnTheFile) {
  for (tsql::Session* session : {embedded_, server_}) {
    session->ExecuteScript(
        "CREATE TABLE Varied (Code nvarchar(10) NULL CONSTRAINT CK_Varied_Code CHECK (Code LIKE 'h[a-c]%'), "
        "Kind char(2) NULL CONSTRAINT CK_Varied_Kind CHECK (Kind IN ('A', 'B')), "
        "Score int NULL CONSTRAINT CK_Varied_Score CHECK (score BETWEEN 1 AND 10), "
        "Name nvarchar(10) NULL CONSTRAINT CK_Varied_Name CHECK (LEN(Name) > 1 AND UPPER(Name) <> 'NONE'), "
        "Opened datetime NULL CONSTRAINT CK_Varied_Opened CHECK (Opened >= '20000101'), "
        "Flag bit NULL CONSTRAINT CK_Varied_Flag CHECK (Flag = 1), "
        "G uniqueidentifier NULL CONSTRAINT CK_Varied_G CHECK (G <> '00000000-0000-0000-0000-000000000000'), "
        "Pay money NULL CONSTRAINT CK_Varied_Pay CHECK (Pay * 2 < 100.5))\n");
  }
  const std::vector<std::pair<std::string, int>> statements = {
      {"INSERT INTO Varied (Code, Kind, Score, Name) VALUES ('HA1', 'a', 10, 'xy ')", 0},
      {"INSERT INTO Varied (Code) VALUES ('hd')", 547},
      {"INSERT INTO Varied (Kind) VALUES ('C')", 547},
      {"INSERT INTO Varied (Score) VALUES (0)", 547},
      {"INSERT INTO Varied (Name) VALUES ('x  ')", 547},
      {"INSERT INTO Varied (Name) VALUES ('none')", 547},
      {"INSERT INTO Varied (Opened, Flag) VALUES ('2001-02-03', 1)", 0},
      {"INSERT INTO Varied (Opened) VALUES ('19991231')", 547},
      {"INSERT INTO Varied (Flag) VALUES (0)", 547},
      {"INSERT INTO Varied (G, Pay) VALUES (NEWID(), 50.24)", 0},
      {"INSERT INTO Varied (G) VALUES ('00000000-0000-0000-0000-000000000000')", 547},
      {"INSERT INTO Varied (Pay) VALUES (50.25)", 547},
  };
  ExpectSameOutcomes(statements);
}

TEST_F(PostgresBesideEmbedded, TheCatalogueChangesAndRollsBackWithItsDdl) {
  const std::string count = "SELECT count(*) AS n FROM syscolumns c INNER JOIN sysobjects o ON o.id = c.id "
                            "WHERE o.name = 'Scratch'";
  server_->Begin();
  server_->Execute("CREATE TABLE Scratch (A int NULL, B nvarchar(5) NULL)");
  EXPECT_EQ(Answer(*server_, count), "n|\n2|\n");
  server_->Rollback();
  EXPECT_EQ(Answer(*server_, count), "n|\n0|\n");
  EXPECT_EQ(Answer(*server_, "SELECT OBJECT_ID('Scratch') AS id"), "id|\nNULL|\n");
}

}  // namespace
}  // namespace velmora::ado
