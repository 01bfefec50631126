// A test with its own scratch folder: it holds the registry the test installs (empty at first),
// the statement trace of the test's calls and the journals the stand-in bridges keep. The
// registry and the trace are switched off and the folder removed after the test.
#ifndef VELMORA_TESTS_SUPPORT_SCRATCH_TEST_H_
#define VELMORA_TESTS_SUPPORT_SCRATCH_TEST_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "velmora/com_error.h"

namespace velmora::testing {

class ScratchTest : public ::testing::Test {
 protected:
  // A new folder, registry and trace; a test may call it again to start afresh.
  void SetUp() override;
  void TearDown() override;

  // The file `name` in the scratch folder.
  std::filesystem::path Path(const std::string& name) const { return folder_->Path() / name; }
  // Writes the registry: `entries` maps ProgIDs to their entries (null: not installed).
  void Registry(const nlohmann::json& entries) const;
  // The lines of the bridge journal `name`, each the operation and its arguments joined by "|".
  std::vector<std::string> Journal(const std::string& name) const;
  // The statement trace, one entry a statement or procedure call (its name and arguments joined
  // by "|"), as sent.
  std::vector<std::string> Trace() const;

  // Runs `call`, expecting it to raise; the error it raised.
  template <class F>
  ComError Raised(F call) {
    try {
      call();
    } catch (const ComError& error) {
      return error;
    }
    ADD_FAILURE() << "no error was raised";
    return ComError(0, "", "");
  }

 private:
  std::unique_ptr<ScratchFolder> folder_;
};

}  // namespace velmora::testing

#endif  // VELMORA_TESTS_SUPPORT_SCRATCH_TEST_H_
