// Maintenance calls of several processes on one database at once, on each backend: each waits for
// the others' locks instead of failing, and every table and field they made is whole, in the
// dictionary and in the schema.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "ado/engine/engine_pool.h"
#include "dictupdate/fixture.h"
#include "velmora/com_error.h"
#include "velmora/dict_update.h"

namespace velmora::dictupdate::testing {
namespace {

class ConcurrentCallsTest : public DemoDictUpdateTest {};

// Four processes each create three tables with two fields, so 12 tables and 24 user fields are
// expected.
constexpr int kProcesses = 4;
constexpr int kTablesEach = 3;
constexpr int kFieldsEach = 2;

// Builds the SaveFieldEdit input for a nullable nvarchar(50) text box field. EditType 1 is passed
// through unchanged for the library to act on.
std::shared_ptr<HostDictionary> NewField(const std::string& table, const std::string& name) {
  return Dict({{"EditType", Variant(1)}, {"TableID", Variant(table)}, {"FieldName", Variant(name)},
               {"FieldName_CHT", Variant(name)}, {"FieldName_EN", Variant("Field " + name)},
               {"DataType", Variant(200)}, {"DataTypeName", Variant("nvarchar")}, {"DataLength", Variant(50)},
               {"DataWeiSu", Variant(0)}, {"AllowNull", Variant(1)}, {"InputTypeName", Variant("TextBox")},
               {"FieldInfo", Variant(name)}, {"Sequence", Variant(3)}, {"Key", Variant("人事信息表")}});
}

// Creates this process's tables, each with its fields, once `start` opens; the exit status is the
// number of calls that failed.
[[noreturn]] void CreateTables(const std::string& dsn, int process, int start) {
  // The read blocks until every write end of the pipe is closed. It then returns 0 (end of file)
  // in all children at once, which lines up their start. A failed read exits with 100, far above
  // any count of failed calls.
  char go = 0;
  if (read(start, &go, 1) < 0) _exit(100);
  int failed = 0;
  auto report = [&](const char* what, int i, const ComError& error) {
    std::fprintf(stderr, "process %d, %s %d: %d %s\n", process, what, i, error.Number(), error.Description().c_str());
    ++failed;
  };
  // Each name joins the process and table index, for example process 2, table 1 gives "并发2_1".
  // Names are therefore distinct across processes and match the LIKE N'并发%' query.
  for (int i = 0; i < kTablesEach; ++i) {
    std::string name = "并发" + std::to_string(process) + "_" + std::to_string(i);
    auto table = Dict({{"TableName", Variant(name)}, {"TableName_EN", Variant("Parallel " + name)},
                       {"TableName_CHT", Variant(name)}, {"Sequence", Variant("20")}, {"Key", Variant("人事信息表")}});
    try {
      // A fresh DictUpdate is made for every call. If creation fails, `continue` skips the fields,
      // because no TableID was written back for them to use.
      DictUpdate().CreateNewTable(dsn, table);
    } catch (const ComError& error) {
      report("table", i, error);
      continue;
    }
    for (int f = 0; f < kFieldsEach; ++f) {
      try {
        // CreateNewTable writes the new TableID into `table`, and each field is attached to that
        // ID.
        DictUpdate().SaveFieldEdit(dsn, NewField(table->Value("TableID").ToString(), name + "_" + std::to_string(f)));
      } catch (const ComError& error) {
        report("field of table", i, error);
      }
    }
  }
  // _exit ends the child without running the parent's copied exit handlers or test teardown. The
  // status is the failure count, at most 6 here.
  _exit(failed);
}

TEST_P(ConcurrentCallsTest, TablesAndFieldsMadeByFourProcessesAtOnceAreAllWhole) {
  // Children forked after this point do not inherit pooled sessions that are already open in the
  // parent.
  ado::CloseIdleEngines();  // each process opens its own sessions
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> children;
  for (int process = 0; process < kProcesses; ++process) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child drops its copy of the write end. Otherwise its own descriptor would keep the
      // pipe open and its read would never see end of file.
      close(start[1]);
      // CreateTables never returns, so the child never reaches push_back or the checks below.
      CreateTables(DemoDsn(), process, start[0]);
    }
    children.push_back(child);
  }
  close(start[0]);
  close(start[1]);  // all start together
  for (pid_t child : children) {
    int status = -1;
    waitpid(child, &status, 0);
    // WEXITSTATUS is the child's count of failed calls, so any non-zero value means some call
    // failed instead of waiting for a lock.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "calls that failed: " << WEXITSTATUS(status);
  }

  // Each row comes back as "ID|sys_table_name" and is split at the first '|' below.
  auto tables = Query("SELECT ID, sys_table_name FROM HRMS_Tables WHERE Name LIKE N'并发%'");
  ASSERT_EQ(tables.size(), static_cast<size_t>(kProcesses * kTablesEach));
  std::set<std::string> physical_names;
  for (const std::string& row : tables) {
    std::string id = row.substr(0, row.find('|'));
    std::string physical = row.substr(row.find('|') + 1);
    physical_names.insert(physical);
    auto fields = FirstValues("SELECT sys_field_name_ FROM HRMS_Fields WHERE TableID = '" + id + "'");
    // Built_in = 0 excludes the generated ID column, so exactly the two fields SaveFieldEdit added
    // are counted.
    EXPECT_EQ(FirstValues("SELECT COUNT(*) FROM HRMS_Fields WHERE Built_in = 0 AND TableID = '" + id + "'"),
              std::vector<std::string>{std::to_string(kFieldsEach)})
        << physical;
    // These are the physical columns of the table, read from the schema catalog.
    auto columns = FirstValues("SELECT c.name FROM syscolumns c INNER JOIN sysobjects o ON c.id = o.id WHERE o.name = '" +
                               physical + "'");
    std::sort(fields.begin(), fields.end());
    std::sort(columns.begin(), columns.end());
    EXPECT_FALSE(columns.empty()) << physical;
    // After sorting, the dictionary's field names, built-in ones included, must equal the schema's
    // columns. This catches a dictionary entry whose ALTER was lost, or the reverse.
    EXPECT_EQ(fields, columns) << physical;
  }
  // Distinct physical names show that no two concurrent calls picked the same generated
  // HRMS_UserTable_ name.
  EXPECT_EQ(physical_names.size(), tables.size());
}

VELMORA_INSTANTIATE_ON_BACKENDS(ConcurrentCallsTest);

}  // namespace
}  // namespace velmora::dictupdate::testing
