// --db FILE or --dsn PROPS for the tools that read a database (check, diagram): which database
// to open, and the language its names are shown in.
#ifndef VELMORA_CLI_DATABASE_OPTION_H_
#define VELMORA_CLI_DATABASE_OPTION_H_

#include <memory>
#include <string>

#include "cli/option_set.h"

namespace velmora::ado {
class Connection;
}

namespace velmora::cli {

// The connection string inside the properties string `dsn` (its ConnectString={...}).
// UsageError when it has none.
std::string DsnConnectString(const std::string& dsn);

class DatabaseOption {
 public:
  // Adds --db and --dsn (one of them required) to `options`.
  void AddOptions(OptionSet& options);
  // An open connection on the database. UsageError when neither or both options are given,
  // when the file does not exist (with the hint to create it) or the properties string has no
  // ConnectString; the provider's ComError when the database cannot be opened.
  std::shared_ptr<ado::Connection> Open() const;
  // The connection string of the database (as Open checks it), without opening it.
  std::string ConnectString() const;
  // The LANGUAGE of --dsn, or "" with --db.
  std::string Language() const;

 private:
  std::string db_;
  std::string dsn_;
};

}  // namespace velmora::cli

#endif  // VELMORA_CLI_DATABASE_OPTION_H_
