// A database file of one benchmark process in the temp folder.
#ifndef VELMORA_BENCH_SCRATCH_FILE_H_
#define VELMORA_BENCH_SCRATCH_FILE_H_

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora::bench {

// Removes the file and its journal files when created (a leftover of a crashed run) and again
// when destroyed.
class ScratchFile {
 public:
  explicit ScratchFile(std::string_view name)
      : path_((std::filesystem::temp_directory_path() /
               ("velmora_bench_" + std::to_string(::getpid()) + "_" + std::string(name) + ".db"))
                  .string()) {
    Remove();
  }
  ~ScratchFile() { Remove(); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& Path() const { return path_; }

 private:
  void Remove() const noexcept {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path_ + suffix, ignored);
  }

  std::string path_;
};

}  // namespace velmora::bench

#endif  // VELMORA_BENCH_SCRATCH_FILE_H_
