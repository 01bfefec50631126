// The fixture of the DictUpdate tests: a fresh recording database, and a registry file that
// installs the report bridge with a journal (or leaves it out, or makes operations fail).
#ifndef VELMORA_TESTS_DICTUPDATE_FIXTURE_H_
#define VELMORA_TESTS_DICTUPDATE_FIXTURE_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dictupdate/recording_database.h"
#include "velmora/com_error.h"
#include "velmora/dict_update.h"
#include "velmora/host_dictionary.h"

namespace velmora::dictupdate::testing {

inline constexpr std::string_view kOperator = "OPERATOR-7";
inline constexpr std::string_view kPersonnel = "{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}";

std::shared_ptr<HostDictionary> Dict(std::initializer_list<std::pair<std::string, Variant>> values);

class DictUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  RecordingDatabase& Db() { return RecordingDatabase::Instance(); }
  // Installs the bridge with a journal and these failing operations; `installed` false takes it
  // out of the registry.
  void Bridge(std::vector<std::string> failing, bool installed = true);
  // The operations in the bridge's journal, each as "Op" followed by its arguments joined by "|".
  std::vector<std::string> Journal() const;
  // Only the operation names of the journal.
  std::vector<std::string> JournalOps() const;
  // The enlisted statements that contain `pattern`.
  std::vector<std::string> Sent(std::string_view pattern) const;

 protected:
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

  DictUpdate update_;
  std::filesystem::path dir_;
};

// A fresh demonstration database a test (the host schema and the demo rows, committed to a
// file), with the report bridge installed and keeping a journal.
class DemoDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  std::string DbPath() const;
  // The properties string of a call on the demo database.
  std::string DemoDsn(std::string_view language = "CHS") const;
  // Installs the bridge with a journal and these failing operations; `installed` false takes it
  // out of the registry.
  void Bridge(std::vector<std::string> failing = {}, bool installed = true);
  // The operations in the bridge's journal, each as "Op" followed by its arguments joined by "|".
  std::vector<std::string> Journal() const;
  // Runs a batch on the file, outside any call.
  void Execute(const std::string& batch) const;
  // Every row `query` returns, its columns joined by "|" (Null as "NULL"), read from the file.
  std::vector<std::string> Query(const std::string& query) const;

 protected:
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

  DictUpdate update_;
  std::filesystem::path dir_;
};

}  // namespace velmora::dictupdate::testing

#endif  // VELMORA_TESTS_DICTUPDATE_FIXTURE_H_
