// Creating an embedded host database file: the host schema with its built-in rows, and the
// demonstration data on request. The file appears whole or not at all.
#ifndef VELMORA_CLI_DATABASE_FILE_H_
#define VELMORA_CLI_DATABASE_FILE_H_

#include <stdexcept>
#include <string>

namespace velmora::cli {

struct DatabaseFileOptions {
  bool demo = false;   // add the demonstration data set
  bool force = false;  // replace a file that already exists
};

// `path` exists and replacing it was not asked for.
class DatabaseFileExists : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds the database in a temporary file beside `path` and renames it into place, so that a
// failure leaves neither a half-made database nor the temporary file behind. Temporary files of
// earlier builds for `path` that were killed half way are removed first (those of a build still
// running in another process stay). Throws
// DatabaseFileExists, tsql::Error when a script statement fails, std::runtime_error when the
// folder cannot be written.
void CreateDatabaseFile(const std::string& path, const DatabaseFileOptions& options);

}  // namespace velmora::cli

#endif  // VELMORA_CLI_DATABASE_FILE_H_
