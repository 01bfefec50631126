// The engine's storage on a real PostgreSQL server: statements prepared and run with bound
// values, rows typed as the engine types them, statement atomicity inside and outside a
// transaction, lock waits, the catalogue version and temporary tables. Needs a server (see
// postgres_server.h); skips loudly without one.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ado/postgres/postgres_backend.h"
#include "ado/postgres_server.h"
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
  holder.BeginTransaction(true);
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

}  // namespace
}  // namespace velmora::ado
