/*
 * Builds the shared pieces of the DictUpdate fixtures: dictionaries made from key and value pairs,
 * the recording database primed with the server time and user 7, and the report bridge installed
 * through registry entries with a journal file. Both fixtures register the bridge under the same
 * key and read the same journal.jsonl, turning its lines into operation names when asked. The
 * demonstration fixture first lets its base class decide whether the test is skipped, and only
 * then creates hr.db and installs the bridge.
 */
#include "dictupdate/fixture.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "tsql/engine.h"

namespace velmora::dictupdate::testing {
namespace {

constexpr const char* kJournal = "journal.jsonl";
constexpr const char* kDemoDatabase = "hr.db";

// The operation names of journal lines.
std::vector<std::string> OperationNames(const std::vector<std::string>& journal) {
  std::vector<std::string> ops;
  // The name is the text before the first "|", so "GetRefAndIssuedReport|zh-CHS|..." yields
  // "GetRefAndIssuedReport"; a line without "|" is kept whole.
  for (const std::string& line : journal) ops.push_back(line.substr(0, line.find('|')));
  return ops;
}

// The registry entries that install the report bridge, keeping its journal in `journal` and
// failing these operations, or (`installed` false) leave it out.
nlohmann::json ReportBridge(const std::filesystem::path& journal, const std::vector<std::string>& failing,
                            bool installed) {
  // A key with a null entry leaves the bridge out while still writing its registry key.
  nlohmann::json entry = nullptr;
  if (installed) entry = {{"settings", {{"journal", journal.string()}, {"fail", failing}}}};
  return {{"Brennick.DictReportXml", entry}};
}

}  // namespace

std::shared_ptr<HostDictionary> Dict(std::initializer_list<std::pair<std::string, Variant>> values) {
  auto dict = HostDictionary::Create();
  for (const auto& [key, value] : values) dict->SetValue(key, value);
  return dict;
}

void DictUpdateTest::SetUp() {
  ScratchTest::SetUp();
  // The recording database is one shared instance, so it is reset before this test's answers are
  // registered.
  Db().Reset();
  // Any statement containing getdate() gets this fixed server time.
  Db().On("getdate()", Rows({"FsysDate"}, {{Variant(Date::FromParts(2026, 12, 13, 8, 9, 10))}}));
  // The lookup of HR user 7 answers with kOperator.
  Db().On("Where t_user.FUserID=7", Rows({"UserID"}, {{Variant(kOperator)}}));
  Bridge({});
}

void DictUpdateTest::Bridge(const std::vector<std::string>& failing, bool installed) {
  Registry(ReportBridge(Path(kJournal), failing, installed));
}

std::vector<std::string> DictUpdateTest::Journal() const { return ScratchTest::Journal(kJournal); }

std::vector<std::string> DictUpdateTest::JournalOps() const { return OperationNames(Journal()); }

std::vector<std::string> DictUpdateTest::Sent(std::string_view pattern) const {
  std::vector<std::string> out;
  for (const std::string& sql : RecordingDatabase::Instance().Enlisted()) {
    if (sql.find(pattern) != std::string::npos) out.push_back(sql);
  }
  return out;
}

void DemoDictUpdateTest::SetUp() {
  DemoDatabaseTest::SetUp();
  // Without a backend there is no database to create or bridge to install.
  if (IsSkipped()) return;
  db_ = MakeDatabase(kDemoDatabase);
  Bridge({});
}

void DemoDictUpdateTest::Bridge(const std::vector<std::string>& failing, bool installed) {
  Registry(ReportBridge(Path(kJournal), failing, installed));
}

std::vector<std::string> DemoDictUpdateTest::Journal() const { return DemoDatabaseTest::Journal(kJournal); }

std::vector<std::string> DemoDictUpdateTest::JournalOps() const { return OperationNames(Journal()); }

std::vector<std::string> DemoDictUpdateTest::FirstValues(const std::string& query) const {
  std::vector<std::string> values;
  // Each row's first column is turned to text with ToString.
  for (const auto& row : QueryValues(db_, query)) values.push_back(row.at(0).ToString());
  return values;
}

}  // namespace velmora::dictupdate::testing
