#include "dictupdate/recording_database.h"

#include <memory>

#include "ado/errors.h"
#include "ado/provider.h"
#include "host/object_context.h"

namespace velmora::dictupdate::testing {
namespace {

constexpr std::string_view kProviderName = "Velmora.DictUpdateRecording";
constexpr std::string_view kErrorSource = "Recording database";

class RecordingTransaction : public host::TransactionResource {
 public:
  void Commit() override { RecordingDatabase::Instance().EndTransaction(true); }
  void Rollback() noexcept override { RecordingDatabase::Instance().EndTransaction(false); }
};

class RecordingSession : public ado::Session {
 public:
  explicit RecordingSession(bool enlisted) : enlisted_(enlisted) {}
  std::optional<ado::ResultSet> Execute(std::string_view sql) override {
    std::vector<std::string> columns;
    std::vector<std::vector<Variant>> rows;
    if (!RecordingDatabase::Instance().Execute(sql, enlisted_, columns, rows)) return std::nullopt;
    ado::ResultSet result;
    for (auto& name : columns) result.columns.push_back(ado::ColumnInfo{std::move(name)});
    result.rows = std::move(rows);
    return result;
  }
  void ExecuteProcedure(std::string_view, const std::vector<Variant>&) override {}
  std::string_view ErrorSource() const override { return kErrorSource; }

 private:
  bool enlisted_;
};

class RecordingProvider : public ado::Provider {
 public:
  std::unique_ptr<ado::Session> Open(const ado::ConnectionString&) override {
    host::Activity* activity = host::Activity::Current();
    bool enlisted = activity != nullptr && activity->Transactional();
    if (enlisted && !activity->FindResource(kProviderName)) {
      activity->Enlist(std::string(kProviderName), std::make_shared<RecordingTransaction>());
    }
    return std::make_unique<RecordingSession>(enlisted);
  }
};

}  // namespace

Answer Rows(std::vector<std::string> columns, std::vector<std::vector<Variant>> rows) {
  return Answer{std::move(columns), std::move(rows), {}};
}

Answer Refused(std::string message) { return Answer{{}, {}, std::move(message)}; }

RecordingDatabase& RecordingDatabase::Instance() {
  static RecordingDatabase database;
  return database;
}

RecordingDatabase::RecordingDatabase() {
  ado::RegisterProvider(std::string(kProviderName), std::make_shared<RecordingProvider>());
}

void RecordingDatabase::Reset() {
  rules_.clear();
  sent_.clear();
  pending_.clear();
  committed_.clear();
  outcomes_.clear();
}

void RecordingDatabase::On(std::string pattern, Answer answer) { rules_.emplace_back(std::move(pattern), std::move(answer)); }

std::vector<std::string> RecordingDatabase::Enlisted() const {
  std::vector<std::string> out;
  for (const Sent& each : sent_) {
    if (each.enlisted) out.push_back(each.sql);
  }
  return out;
}

bool RecordingDatabase::Execute(std::string_view sql, bool enlisted, std::vector<std::string>& columns,
                                std::vector<std::vector<Variant>>& rows) {
  if (sql.starts_with("SET TRANSACTION ISOLATION LEVEL")) return false;
  sent_.push_back(Sent{std::string(sql), enlisted});
  for (const auto& [pattern, answer] : rules_) {
    if (sql.find(pattern) == std::string_view::npos || (answer.outside_only && enlisted)) continue;
    if (!answer.refusal.empty()) ado::RaiseDatabaseError(kErrorSource, answer.refusal, 8169);
    columns = answer.columns;
    rows = answer.rows;
    break;
  }
  if (enlisted) pending_.emplace_back(sql);
  return true;
}

void RecordingDatabase::EndTransaction(bool commit) {
  outcomes_.push_back(commit ? "commit" : "rollback");
  if (commit) committed_.insert(committed_.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

std::string ConnectString() {
  RecordingDatabase::Instance();
  return "Provider=" + std::string(kProviderName) + ";User ID=hr;Password=secret";
}

std::string Dsn(std::string_view language, int user) {
  return "ConnectString={" + ConnectString() + "};LANGUAGE=" + std::string(language) +
         ";UserID=" + std::to_string(user);
}

}  // namespace velmora::dictupdate::testing
