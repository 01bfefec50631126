// A fresh folder under the system's temporary directory, removed with everything in it when the
// object goes.
#ifndef VELMORA_TESTS_SUPPORT_SCRATCH_FOLDER_H_
#define VELMORA_TESTS_SUPPORT_SCRATCH_FOLDER_H_

#include <filesystem>
#include <string>

namespace velmora::testing {

class ScratchFolder {
 public:
  // Creates a new "<temp>/velmora_<prefix>_XXXXXX"; throws std::system_error when it cannot.
  explicit ScratchFolder(const std::string& prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace velmora::testing

#endif  // VELMORA_TESTS_SUPPORT_SCRATCH_FOLDER_H_
