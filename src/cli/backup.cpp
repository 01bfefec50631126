// velmora backup FILE DEST: a consistent copy of an embedded database through SQLite's online
// backup. The copy is one snapshot of committed data, taken in a single read transaction, so
// other processes may go on writing to FILE meanwhile (in WAL mode they are not held up).
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "cli/command_line.h"
#include "tsql/sqlite/sqlite_statement.h"

namespace velmora::cli {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 10000;
constexpr int kBusyRetries = 60;  // a second apart, after the busy timeout of each step

tsql::SqliteHandle OpenDatabase(const std::string& path, int flags) {
  sqlite3* raw = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  tsql::SqliteHandle db(raw);
  if (code != SQLITE_OK) {
    throw std::runtime_error("cannot open \"" + path + "\": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code)));
  }
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  return db;
}

// Copies every page of `source` into `destination` in one step: one read transaction on the
// source, one write transaction on the destination. Retries while another connection holds a
// lock that the copy needs.
void CopyPages(sqlite3* source, sqlite3* destination, const std::string& source_path) {
  sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source, "main");
  if (!backup) throw std::runtime_error(std::string("cannot start the backup: ") + sqlite3_errmsg(destination));
  int code = SQLITE_OK;
  for (int attempt = 0; attempt <= kBusyRetries; ++attempt) {
    code = sqlite3_backup_step(backup, -1);
    if (code != SQLITE_BUSY && code != SQLITE_LOCKED) break;
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  sqlite3_backup_finish(backup);
  if (code == SQLITE_DONE) return;
  std::string reason = code == SQLITE_NOTADB ? "\"" + source_path + "\" is not a database file"
                       : code == SQLITE_BUSY || code == SQLITE_LOCKED
                           ? "\"" + source_path + "\" stayed locked by another process; try again later"
                           : std::string(sqlite3_errstr(code));
  throw std::runtime_error("the backup failed: " + reason);
}

class BackupCommand : public Subcommand {
 public:
  void Configure(OptionSet& options) override {
    options.Add("file", source_, "Embedded database file to copy").Required();
    options.Add("dest", destination_, "File to write the copy to").Required();
    options.AddFlag("--force", force_, "Replace DEST if it already exists");
    options.Footer("The copy is consistent even while other processes write to FILE; it is a database of its own.");
  }

  int Run(const Streams& streams) override {
    std::error_code ignored;
    if (!fs::is_regular_file(source_)) {
      throw UsageError("there is no database file \"" + source_ + "\"; 'velmora init " + source_ + "' creates one");
    }
    if (fs::exists(destination_, ignored)) {
      if (fs::equivalent(source_, destination_, ignored)) throw UsageError("FILE and DEST are the same file");
      if (!force_) throw UsageError("\"" + destination_ + "\" already exists; pass --force to replace it");
    }
    bool created = !fs::exists(destination_, ignored);
    try {
      tsql::SqliteHandle source = OpenDatabase(source_, SQLITE_OPEN_READWRITE);
      tsql::SqliteHandle destination = OpenDatabase(destination_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
      CopyPages(source.get(), destination.get(), source_);
    } catch (const std::exception&) {
      // A copy begun in a new file is removed; an existing DEST was changed in one transaction,
      // which rolled back.
      if (created) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(destination_ + suffix, ignored);
      }
      throw;
    }
    streams.out << "copied " << source_ << " to " << destination_ << '\n';
    return 0;
  }

 private:
  std::string source_;
  std::string destination_;
  bool force_ = false;
};

VELMORA_CLI_SUBCOMMAND("backup", "Copy an embedded database consistently, even while it is written: velmora backup FILE DEST",
                       BackupCommand);

}  // namespace
}  // namespace velmora::cli
