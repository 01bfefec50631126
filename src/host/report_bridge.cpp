// "Brennick.DictReportXml": the stand-in for the host's custom-report bridge. It keeps no report
// definitions of its own; it answers which reports draw on a table from the report membership
// tables, and otherwise only records what it was asked.
//
// Settings: "journal" (a file path) appends one JSON line {"op": ..., "args": [...]} per
// operation, connection strings with their password shown as "***"; "fail" (a list of operation
// names) makes those operations raise.
//
// The bridge reads the database through late binding ("ADODB.Connection"). Called inside a
// transaction, it reads within that transaction: it sees the caller's open work and can never
// wait on the caller's own locks (a reader of its own would wait for them on the embedded
// database once the caller has changed the schema). Called outside one, it reads on a
// connection of its own.
#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/bridge_journal.h"
#include "host/connection_string.h"
#include "host/dispatch.h"
#include "host/object_context.h"
#include "host/text_case.h"
#include "velmora/com_error.h"
#include "velmora/registry.h"

namespace velmora::host {
namespace {

constexpr std::string_view kSource = "Brennick.DictReportXml";

std::string Quoted(std::string_view text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out;
}

// The report names that draw on `table`, joined by ",", read on a connection opened from `connect`.
std::string ReadReportNames(const std::string& connect, const std::string& table, bool dirty) {
  auto connection = CreateObject("ADODB.Connection");
  CallByName(connection, "Open", InvokeKind::kMethod, {Variant(connect)});
  if (dirty) {
    CallByName(connection, "Execute", InvokeKind::kMethod, {Variant("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED")});
  }
  auto rows = CallByName(connection, "Execute", InvokeKind::kMethod,
                         {Variant("SELECT DISTINCT r.Name FROM PUB_ReportTableMembers m INNER JOIN PUB_Report r "
                                  "ON r.Name = m.ReportName WHERE m.TableID = '" +
                                  Quoted(table) + "' ORDER BY r.Name")})
                  .ToObject();
  std::string names;
  if (CallByName(rows, "State", InvokeKind::kPropertyGet).ToLong() == 0) return names;
  while (!CallByName(rows, "EOF", InvokeKind::kPropertyGet).ToBool()) {
    Variant name = CallByName(rows, "Collect", InvokeKind::kPropertyGet, {Variant("Name")});
    if (!name.IsNull()) names += (names.empty() ? "" : ",") + name.ToString();
    CallByName(rows, "MoveNext", InvokeKind::kMethod);
  }
  CallByName(connection, "Close", InvokeKind::kMethod);
  return names;
}

class DictReportXml : public Dispatchable<DictReportXml> {
 public:
  explicit DictReportXml(const ClassSettings& settings)
      : journal_(settings.Text("journal")), failing_(settings.List("fail")) {}

  static const DispatchTable<DictReportXml>& Dispatch();
  std::string_view TypeName() const override { return "DictReportXml"; }

  // Journals the operation and raises when the settings make it fail.
  void Record(std::string_view op, const Args& args, size_t connect_index) const {
    if (!journal_.empty()) Append(op, args, connect_index);
    for (const std::string& name : failing_) {
      if (EqualsNoCase(name, op)) {
        throw ComError(kErrInvalidProcedureCall, std::string(kSource),
                       "The report bridge could not carry out \"" + std::string(op) +
                           "\": it is set to fail this operation.");
      }
    }
  }

  std::string GetRefAndIssuedReport(const std::string& connect, const std::string& table) const {
    Activity* caller = Activity::Current();
    if (caller != nullptr && caller->Transactional()) return ReadReportNames(connect, table, false);
    CallScope own(TransactionAttribute::kNotSupported);
    std::string names = ReadReportNames(connect, table, true);
    own.Finish();
    return names;
  }

 private:
  void Append(std::string_view op, const Args& args, size_t connect_index) const {
    nlohmann::ordered_json line{{"op", op}, {"args", nlohmann::ordered_json::array()}};
    for (size_t i = 0; i < args.size(); ++i) {
      const Variant& value = args[i];
      if (value.Type() == VarType::kInteger || value.Type() == VarType::kLong) {
        line["args"].push_back(value.ToLong());
      } else {
        std::string text = value.IsEmpty() || value.IsNull() ? std::string() : value.ToString();
        line["args"].push_back(i == connect_index ? MaskPasswords(text) : text);
      }
    }
    std::ofstream out(journal_, std::ios::app);
    out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    if (!out) {
      throw ComError(kErrPathFileAccess, std::string(kSource),
                     "The report bridge cannot write its journal \"" + journal_ + "\".");
    }
  }

  std::string journal_;
  std::vector<std::string> failing_;
};

std::vector<ParamInfo> Texts(std::initializer_list<const char*> names) {
  std::vector<ParamInfo> params;
  for (const char* name : names) params.push_back(ParamInfo{name, ValueKind::kText});
  return params;
}

// An operation that returns nothing: journal it, fail it if asked.
DispatchTable<DictReportXml>::TypedCall Notice(const char* op, size_t connect_index) {
  return [op, connect_index](DictReportXml& self, Args& args) {
    self.Record(op, args, connect_index);
    return Variant();
  };
}

const DispatchTable<DictReportXml>& DictReportXml::Dispatch() {
  constexpr auto kNone = ValueKind::kNone;
  static const auto table =
      DispatchTable<DictReportXml>()
          .Method("GetRefAndIssuedReport", Texts({"language", "connectString", "tableID"}), ValueKind::kText,
                  [](DictReportXml& self, Args& a) {
                    self.Record("GetRefAndIssuedReport", a, 1);
                    return Variant(self.GetRefAndIssuedReport(a[1].ToString(), a[2].ToString()));
                  })
          .Method("UpdateNewTable", Texts({"language", "connectString", "tableID", "categoryID", "reports"}), kNone,
                  Notice("UpdateNewTable", 1))
          .Method("UpdateTableName",
                  Texts({"language", "connectString", "tableID", "tableName", "categoryID", "reports"}), kNone,
                  Notice("UpdateTableName", 1))
          .Method("RemoveTable", Texts({"language", "connectString", "tableID", "categoryID", "reports"}), kNone,
                  Notice("RemoveTable", 1))
          .Method("UpdateField",
                  Texts({"language", "connectString", "tableID", "fieldName", "fieldSysName", "dataType", "categoryID",
                         "reports"}),
                  kNone, Notice("UpdateField", 1))
          .Method("RemoveField",
                  Texts({"language", "connectString", "tableID", "fieldSysName", "categoryID", "reports"}), kNone,
                  Notice("RemoveField", 1))
          .Method("UpdateNewField",
                  Texts({"language", "connectString", "tableID", "fieldName", "fieldSysName", "dataType", "categoryID",
                         "reserved1", "reserved2"}),
                  kNone, Notice("UpdateNewField", 1))
          .Method("CreateExistTableToBase",
                  Texts({"language", "connectString", "categoryID", "tableID", "sysTableName", "tableName",
                         "tableNameCHT", "tableNameEN"}),
                  kNone, Notice("CreateExistTableToBase", 1))
          .Method("Upgrade",
                  {{"connectString", ValueKind::kText}, {"language", ValueKind::kText}, {"mode", ValueKind::kNumber}},
                  kNone, Notice("Upgrade", 0));
  return table;
}

}  // namespace

VELMORA_REGISTER_DISPATCH_CLASS("Brennick.DictReportXml", DictReportXml);

}  // namespace velmora::host
