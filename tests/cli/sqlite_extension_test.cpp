// build/velmora-sqlite.so loaded into a plain SQLite connection, as the sqlite3 shell loads it:
// text comparisons, the integrity check and a dump of an embedded database then work.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "cli/command_test.h"

namespace velmora::cli {
namespace {

class SqliteExtensionTest : public CommandTest {
 protected:
  // Runs `sql` on `db_`; its rows, values joined by "|"; an error as "error: ...".
  std::vector<std::string> Rows(const std::string& sql) {
    std::vector<std::string> rows;
    char* message = nullptr;
    auto add = [](void* out, int count, char** values, char**) {
      std::string row;
      for (int i = 0; i < count; ++i) row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
      static_cast<std::vector<std::string>*>(out)->push_back(row);
      return 0;
    };
    if (sqlite3_exec(db_, sql.c_str(), add, &rows, &message) != SQLITE_OK) {
      rows = {"error: " + std::string(message ? message : "")};
      sqlite3_free(message);
    }
    return rows;
  }
  void Open(const std::string& path) { ASSERT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK); }
  void TearDown() override {
    sqlite3_close(db_);
    CommandTest::TearDown();
  }

  sqlite3* db_ = nullptr;
};

TEST_F(SqliteExtensionTest, APlainConnectionComparesTextChecksAndReadsOnceLoaded) {
  std::string path = MakeDatabase("hr.db");
  Open(path);
  EXPECT_EQ(Rows("SELECT count(*) FROM HRMS_Tables WHERE sys_table_name = 'hrms_usertable_1'"),
            std::vector<std::string>{"error: no such collation sequence: VZH"});

  ASSERT_EQ(sqlite3_enable_load_extension(db_, 1), SQLITE_OK);
  char* message = nullptr;
  std::string library = std::string(VELMORA_BINARY_DIR) + "/velmora-sqlite";
  ASSERT_EQ(sqlite3_load_extension(db_, library.c_str(), nullptr, &message), SQLITE_OK) << (message ? message : "");

  // Letter case ignored as the engine ignores it, and Chinese ordered by pinyin.
  EXPECT_EQ(Rows("SELECT count(*) FROM HRMS_Tables WHERE sys_table_name = 'hrms_usertable_1'"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(Rows("SELECT 'b' COLLATE VZH < '阿' COLLATE VZH, '北京' COLLATE VZH < '上海' COLLATE VZH"),
            std::vector<std::string>{"1|1"});
  EXPECT_EQ(Rows("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  // What a dump reads: every table's rows, through the collation's indexes.
  EXPECT_EQ(Rows("SELECT count(*) > 0 FROM Hm_Employees ORDER BY 1"), std::vector<std::string>{"1"});
  EXPECT_EQ(Rows("SELECT v_upper('abc')"), std::vector<std::string>{"ABC"});
}

}  // namespace
}  // namespace velmora::cli
