#include "dictinfo/recording_database.h"

#include <memory>

#include "ado/errors.h"
#include "ado/provider.h"

namespace velmora::dictinfo::testing {
namespace {

constexpr std::string_view kProviderName = "Velmora.Recording";

class RecordingSession : public ado::Session {
 public:
  std::optional<ado::ResultSet> Execute(std::string_view sql) override {
    return RecordingDatabase::Instance().Answer(sql);
  }
  void ExecuteProcedure(std::string_view, const std::vector<Variant>&) override {}
  std::string_view ErrorSource() const override { return kErrorSource; }
};

class RecordingProvider : public ado::Provider {
 public:
  std::unique_ptr<ado::Session> Open(const ado::ConnectionString&) override {
    return std::make_unique<RecordingSession>();
  }
};

}  // namespace

Answer Row(std::initializer_list<std::pair<std::string, Variant>> values) {
  Answer answer;
  answer.rows.emplace_back();
  for (const auto& [name, value] : values) {
    answer.columns.push_back(name);
    answer.rows.back().push_back(value);
  }
  return answer;
}

Answer Rows(std::vector<std::string> columns, std::vector<std::vector<Variant>> rows) {
  return Answer{std::move(columns), std::move(rows), {}};
}

Answer NoRow() { return Answer{}; }

Answer Refused(std::string message) { return Answer{{}, {}, std::move(message)}; }

RecordingDatabase& RecordingDatabase::Instance() {
  static RecordingDatabase database;
  return database;
}

RecordingDatabase::RecordingDatabase() {
  ado::RegisterProvider(std::string(kProviderName), std::make_shared<RecordingProvider>());
}

void RecordingDatabase::Script(std::vector<testing::Answer> answers) {
  answers_.assign(answers.begin(), answers.end());
  statements_.clear();
  isolation_.clear();
}

std::optional<ado::ResultSet> RecordingDatabase::Answer(std::string_view sql) {
  if (sql.starts_with("SET TRANSACTION ISOLATION LEVEL")) {
    isolation_.emplace_back(sql);
    return std::nullopt;
  }
  statements_.emplace_back(sql);
  if (sql.empty()) ado::RaiseDatabaseError(kErrorSource, "Empty statement.");
  if (answers_.empty()) return ado::ResultSet{};
  testing::Answer answer = std::move(answers_.front());
  answers_.pop_front();
  if (!answer.refusal.empty()) ado::RaiseDatabaseError(kErrorSource, answer.refusal, 8169);
  ado::ResultSet result;
  for (std::string& name : answer.columns) result.columns.push_back(ado::ColumnInfo{std::move(name)});
  result.rows = std::move(answer.rows);
  return result;
}

std::string Dsn(std::string_view language) {
  RecordingDatabase::Instance();
  return "ConnectString={Provider=" + std::string(kProviderName) + "};LANGUAGE=" + std::string(language);
}

}  // namespace velmora::dictinfo::testing
