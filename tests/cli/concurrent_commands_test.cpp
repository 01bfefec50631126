// Several velmora processes, the command as users and scripts run it, making tables and adding
// fields on one database at once, on each backend: every call succeeds, nothing is lost, and the
// dictionary and the schema agree afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <set>
#include <thread>

#include "cli/command_test.h"

extern char** environ;

namespace velmora::cli {
namespace {

using nlohmann::ordered_json;

constexpr const char* kCommand = VELMORA_BINARY_DIR "/velmora";
constexpr const char* kWorkHistory = "{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}";
constexpr const char* kEducation = "{A789E72C-772F-44BF-81BF-736C2D40DAB3}";
constexpr int kNewTables = 4;
constexpr int kFieldsPerTable = 4;  // added to each of the two demo tables above
// Far above what the calls take on a loaded machine; a process still running then is stuck.
constexpr auto kDeadline = std::chrono::seconds(180);

class ConcurrentCommandsTest : public CommandTest {
 protected:
  struct Process {
    std::string name;
    pid_t pid = -1;
    int status = -1;
  };

  // Starts `velmora call METHOD @dsn ARGUMENT --json` on `db`, its output going to the files
  // NAME.out and NAME.err of the scratch folder.
  Process StartCall(const std::string& db, const std::string& method, const ordered_json& argument,
                    const std::string& name) {
    std::vector<std::string> args{kCommand, "call", method, "--json"};
    if (CurrentBackend() == testing::Backend::kPostgres) {
      args.insert(args.end(), {"--dsn", DsnOf(db, "EN")});
    } else {
      args.insert(args.end(), {"--db", db, "--lang", "EN", "--user", "1"});
    }
    args.insert(args.end(), {"@dsn", argument.dump()});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = Path(name + ".out").string();
    const std::string err = Path(name + ".err").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Process process{name};
    int failed = posix_spawn(&process.pid, kCommand, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(failed, 0) << "cannot start " << kCommand << ": " << std::strerror(failed);
    return process;
  }

  // Waits for every process until the deadline, then kills those still running (status -1).
  static void WaitForAll(std::vector<Process>& processes) {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    size_t running = processes.size();
    while (running > 0 && std::chrono::steady_clock::now() < deadline) {
      running = 0;
      for (Process& process : processes) {
        if (process.pid <= 0) continue;
        if (waitpid(process.pid, &process.status, WNOHANG) == process.pid) {
          process.pid = 0;
        } else {
          ++running;
        }
      }
      if (running > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (Process& process : processes) {
      if (process.pid <= 0) continue;
      kill(process.pid, SIGKILL);
      waitpid(process.pid, nullptr, 0);
      process.status = -1;
      ADD_FAILURE() << process.name << " was still running after " << kDeadline.count() << " s";
    }
  }

  // What the process printed on standard output, as JSON (null when it is not JSON).
  ordered_json Output(const Process& process) const {
    return ordered_json::parse(FileBytes(Path(process.name + ".out").string()), nullptr, false);
  }
  std::string Errors(const Process& process) const { return FileBytes(Path(process.name + ".err").string()); }
};

VELMORA_INSTANTIATE_ON_BACKENDS(ConcurrentCommandsTest);

TEST_P(ConcurrentCommandsTest, TablesAndFieldsMadeByManyProcessesAtOnceAreAllWhole) {
  const std::string db = MakeDatabase("hr.db");
  ASSERT_EQ(RunOn(db, {"check"}), 1) << err_.str();
  const ordered_json drift_before = Lines().at(0)["findings"];

  // All started before any is waited for: new tables and fields on two existing tables, each
  // claiming the next free physical name at the same moment.
  std::vector<Process> processes;
  for (int t = 0; t < kNewTables; ++t) {
    const std::string name = "并发表" + std::to_string(t);
    processes.push_back(StartCall(db, "Velmora.DictUpdate.CreateNewTable",
                                  {{"TableName", name}, {"TableName_EN", "Parallel " + std::to_string(t)},
                                   {"Key", "Personnel Information Tables"}},
                                  "table" + std::to_string(t)));
  }
  for (const char* table : {kWorkHistory, kEducation}) {
    for (int f = 0; f < kFieldsPerTable; ++f) {
      const std::string name = "并发字段" + std::to_string(processes.size());
      processes.push_back(StartCall(db, "Velmora.DictUpdate.SaveFieldEdit",
                                    {{"TableID", table}, {"FieldName", name}, {"FieldName_EN", name},
                                     {"DataType", 200}, {"DataTypeName", "nvarchar"}, {"DataLength", 40},
                                     {"AllowNull", 1}, {"InputTypeName", "TextBox"},
                                     {"Key", "Personnel Information Tables"}},
                                    "field" + std::to_string(processes.size())));
    }
  }
  WaitForAll(processes);
  for (const Process& process : processes) {
    EXPECT_TRUE(WIFEXITED(process.status) && WEXITSTATUS(process.status) == 0)
        << process.name << " ended with status " << process.status << ": " << Errors(process)
        << FileBytes(Path(process.name + ".out").string());
    EXPECT_EQ(Output(process).value("transaction", ""), "committed") << process.name;
  }

  // Every table and field is in the dictionary once, under a physical name of its own, and its
  // table or column exists.
  const std::vector<std::string> tables =
      Query(db, "SELECT sys_table_name FROM HRMS_Tables WHERE Name LIKE N'并发表%'");
  EXPECT_EQ(std::set<std::string>(tables.begin(), tables.end()).size(), static_cast<size_t>(kNewTables));
  const std::vector<std::string> fields = Query(
      db, "SELECT t.sys_table_name + '.' + f.sys_field_name_ FROM HRMS_Fields f "
          "INNER JOIN HRMS_Tables t ON t.ID = f.TableID WHERE f.Name LIKE N'并发字段%'");
  EXPECT_EQ(std::set<std::string>(fields.begin(), fields.end()).size(), static_cast<size_t>(2 * kFieldsPerTable));
  const std::vector<std::string> columns =
      Query(db, "SELECT o.name + '.' + c.name FROM syscolumns c INNER JOIN sysobjects o ON o.id = c.id");
  for (const std::string& field : fields) {
    EXPECT_NE(std::find(columns.begin(), columns.end(), field), columns.end()) << field << " has no column";
  }
  // And the dictionary agrees with the schema as it did before.
  EXPECT_EQ(RunOn(db, {"check"}), 1) << err_.str();
  EXPECT_EQ(Lines().at(0)["findings"], drift_before);
}

}  // namespace
}  // namespace velmora::cli
