// What opening and leaving an embedded database does to the file: only a database of the engine
// is opened (anything else is refused and left byte for byte), a file without write permission
// is queried as it stands, and a process leaves the file complete without its write-ahead log.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "ado/scratch_database.h"
#include "ado/engine/engine_pool.h"
#include "host/object_context.h"
#include "tsql/engine.h"
#include "velmora/com_error.h"

namespace velmora::ado {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A file another program made with SQLite: a table of its own, in the write-ahead-log mode.
void MakeForeignDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES ('x')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

class DatabaseFileTest : public ::testing::Test {
 protected:
  std::shared_ptr<Connection> Connect(const std::string& extra = "") {
    auto connection = Connection::Create();
    connection->Open(db_.ConnectString() + extra);
    return connection;
  }
  std::string Path(const std::string& name) const { return (db_.Folder() / name).string(); }

  testing::ScratchDatabase db_;
};

TEST_F(DatabaseFileTest, AFileThatIsNotAVelmoraDatabaseIsRefusedAndLeftAsItWas) {
  struct Case {
    const char* name;
    const char* says;
  };
  const Case cases[] = {{"empty", "empty"}, {"foreign", "another program's database"}, {"text", "not a database"}};
  std::ofstream(Path("empty"));
  MakeForeignDatabase(Path("foreign"));
  std::ofstream(Path("text")) << "name,salary\nann,10\n" << std::string(5000, 'x');
  for (const Case& c : cases) {
    std::string path = Path(c.name);
    const std::string before = Bytes(path);
    auto connection = Connection::Create();
    try {
      connection->Open("Provider=Velmora.SQLite;Create=True;Data Source=" + path);
      ADD_FAILURE() << c.name << " was opened";
    } catch (const ComError& error) {
      EXPECT_NE(error.Description().find(path), std::string::npos) << error.Description();
      EXPECT_NE(error.Description().find(c.says), std::string::npos) << error.Description();
      EXPECT_NE(error.Description().find("velmora init"), std::string::npos) << error.Description();
    }
    try {
      tsql::Session::Open(path);  // as `velmora sql` opens it
      ADD_FAILURE() << c.name << " was opened by the engine";
    } catch (const tsql::Error& error) {
      EXPECT_EQ(error.Number(), tsql::kCannotOpenDatabase);
    }
    EXPECT_EQ(Bytes(path), before) << c.name;
    EXPECT_FALSE(fs::exists(path + "-wal")) << c.name;
  }
}

TEST_F(DatabaseFileTest, AMissingFileIsCreatedOnlyWhenAskedFor) {
  EXPECT_THROW(Connect(), ComError);
  EXPECT_FALSE(fs::exists(db_.Path()));
  Connect(";Create=True")->Execute("CREATE TABLE t (N int)");
  EXPECT_NO_THROW(Connect()->Execute("SELECT N FROM t"));
}

TEST_F(DatabaseFileTest, AReadOnlyDatabaseIsQueriedAndNeverChanged) {
  Connect(";Create=True")->Execute("CREATE TABLE t (N int); INSERT INTO t VALUES (7)");
  CloseIdleEngines();
  ASSERT_EQ(chmod(db_.Path().c_str(), 0444), 0);
  const std::string before = Bytes(db_.Path());
  EXPECT_EQ(Connect()->Execute("SELECT N FROM t")->Value(0).ToLong(), 7);
  EXPECT_THROW(Connect()->Execute("INSERT INTO t VALUES (8)"), ComError);
  {
    host::CallScope scope(host::TransactionAttribute::kRequired);  // a query inside a transaction
    EXPECT_EQ(Connect()->Execute("SELECT count(*) FROM t")->Value(0).ToLong(), 1);
    scope.Finish();
  }
  CloseIdleEngines();
  EXPECT_EQ(Bytes(db_.Path()), before);
  chmod(db_.Path().c_str(), 0644);
}

// A process that committed and ends, normally or after an error, leaves everything in the main
// file: a copy of it alone holds the change.
TEST_F(DatabaseFileTest, AProcessLeavesItsCommittedWorkInTheFileItself) {
  Connect(";Create=True")->Execute("CREATE TABLE t (N int)");
  for (int status : {0, 3}) {
    CloseIdleEngines();  // the child's connections are its own
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Connect()->Execute("INSERT INTO t VALUES (1)");  // the session stays in the idle pool
      std::exit(status);
    }
    int outcome = -1;
    waitpid(child, &outcome, 0);
    ASSERT_TRUE(WIFEXITED(outcome) && WEXITSTATUS(outcome) == status);
    EXPECT_FALSE(fs::exists(db_.Path() + "-wal")) << "exit status " << status;
    std::string copy = Path("copy-" + std::to_string(status) + ".db");
    fs::copy_file(db_.Path(), copy);
    auto read = Connection::Create();
    read->Open("Provider=Velmora.SQLite;Data Source=" + copy);
    EXPECT_EQ(read->Execute("SELECT count(*) FROM t")->Value(0).ToLong(), status == 0 ? 1 : 2);
  }
}

}  // namespace
}  // namespace velmora::ado
