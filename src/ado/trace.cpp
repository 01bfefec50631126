#include "ado/trace.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "host/connection_string.h"
#include "host/text_case.h"

namespace velmora::ado {
namespace {

// Which parameter of a procedure is a password, counted from 0.
struct SecretParameter {
  std::string_view procedure;
  size_t index;
};
constexpr SecretParameter kSecretParameters[] = {{"sp_addlinkedsrvlogin", 4}};

bool IsSecret(std::string_view procedure, size_t index) {
  std::string_view bare = procedure.substr(procedure.find_last_of('.') == std::string_view::npos
                                               ? 0
                                               : procedure.find_last_of('.') + 1);
  for (const auto& secret : kSecretParameters) {
    if (secret.index == index && host::EqualsNoCase(bare, secret.procedure)) return true;
  }
  return false;
}

// `sql` with the passwords hidden in every string literal, each read as a connection string
// ('' inside a literal stands for one quote).
std::string MaskStatement(std::string_view sql) {
  std::string out;
  std::size_t pos = 0;
  while (pos < sql.size()) {
    std::size_t open = sql.find('\'', pos);
    if (open == std::string_view::npos) break;
    out.append(sql.substr(pos, open + 1 - pos));
    std::string literal;
    std::size_t close = open + 1;
    for (; close < sql.size(); ++close) {
      if (sql[close] != '\'') {
        literal += sql[close];
      } else if (close + 1 < sql.size() && sql[close + 1] == '\'') {
        literal += '\'';
        ++close;
      } else {
        break;
      }
    }
    for (char c : host::MaskPasswords(literal)) out.append(c == '\'' ? "''" : std::string(1, c));
    if (close < sql.size()) out += '\'';
    pos = close + 1;
  }
  return pos < sql.size() ? out.append(sql.substr(pos)) : out;
}

void Append(const nlohmann::json& line) {
  const char* path = std::getenv(kTraceVariable);
  if (path == nullptr || *path == '\0') return;
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  std::ofstream out(path, std::ios::app);
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace

int32_t NextConnectionNumber() {
  static std::atomic<int32_t> next{0};
  return ++next;
}

void TraceStatement(int32_t connection, std::string_view sql) {
  if (std::getenv(kTraceVariable) == nullptr) return;
  Append({{"conn", connection}, {"sql", MaskStatement(sql)}});
}

void TraceProcedure(int32_t connection, std::string_view name, const std::vector<Variant>& params) {
  if (std::getenv(kTraceVariable) == nullptr) return;
  nlohmann::json values = nlohmann::json::array();
  for (size_t i = 0; i < params.size(); ++i) {
    if (params[i].IsNull() || params[i].IsEmpty()) {
      values.push_back(nullptr);
    } else if (IsSecret(name, i)) {
      values.push_back("***");
    } else {
      values.push_back(host::MaskPasswords(params[i].ToString()));
    }
  }
  Append({{"conn", connection}, {"proc", std::string(name)}, {"params", values}});
}

}  // namespace velmora::ado
