/*
 * The constructor creates a uniquely named folder with mkdtemp, and the destructor deletes it
 * recursively, ignoring errors.
 */
#include "support/scratch_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace velmora::testing {

ScratchFolder::ScratchFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / ("velmora_" + prefix + "_XXXXXX")).string();
  // mkdtemp replaces the six X's in place, so the pattern holds the created path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "cannot create a scratch folder like " + pattern);
  }
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace velmora::testing
