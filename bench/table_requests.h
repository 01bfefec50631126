// The requests of the table benchmarks: CreateNewTable making an employee table, then
// SaveFieldEdit adding its nvarchar(50) fields, with names no earlier run used.
#ifndef VELMORA_BENCH_TABLE_REQUESTS_H_
#define VELMORA_BENCH_TABLE_REQUESTS_H_

#include <algorithm>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "velmora/dict_update.h"
#include "velmora/host_dictionary.h"

namespace velmora::bench {

inline constexpr int kFieldsPerTable = 20;

// A number no earlier run of the process used, for the names of a run's table.
inline int NextRun() {
  static int run = 0;
  return ++run;
}

inline std::shared_ptr<HostDictionary> Request(std::initializer_list<std::pair<std::string, Variant>> values) {
  auto dict = HostDictionary::Create();
  for (const auto& [key, value] : values) dict->SetValue(key, value);
  return dict;
}

// Makes run `run`'s table and its kFieldsPerTable fields through the calls on `dsn`.
inline void CreateTableAndFields(DictUpdate& update, const std::string& dsn, const std::string& run) {
  auto table = Request({{"TableName", Variant("基准表" + run)}, {"TableName_EN", Variant("Bench " + run)},
                        {"TableName_CHT", Variant("基準表" + run)}, {"TableInfo", Variant("基准")},
                        {"Sequence", Variant("20")}, {"Key", Variant("人事信息表")},
                        {"OperatorIP", Variant("10.0.0.1")}, {"OperatorHost", Variant("pc1")}});
  update.CreateNewTable(dsn, table);
  const Variant table_id = table->Value("TableID");
  for (int f = 1; f <= kFieldsPerTable; ++f) {
    const std::string name = "字段" + std::to_string(f);
    update.SaveFieldEdit(
        dsn, Request({{"EditType", Variant(1)}, {"TableID", table_id}, {"FieldName", Variant(name)},
                      {"FieldName_CHT", Variant(name)}, {"FieldName_EN", Variant("Field " + std::to_string(f))},
                      {"DataType", Variant(200)}, {"DataTypeName", Variant("nvarchar")}, {"DataLength", Variant(50)},
                      {"DataWeiSu", Variant(0)}, {"AllowNull", Variant(1)}, {"InputTypeName", Variant("TextBox")},
                      {"FieldInfo", Variant(name)}, {"Sequence", Variant(f)}, {"Key", Variant("人事信息表")}}));
  }
}

// The hand-written sides: one past the largest number after `prefix` in the first column of any
// of the row sets, each cell read as text by `text`.
template <typename Rows, typename Text>
int NextNumber(std::initializer_list<Rows> sets, const std::string& prefix, Text text) {
  int largest = 0;
  for (const auto& rows : sets) {
    for (const auto& row : rows) {
      const std::string name = text(row.at(0));
      if (name.compare(0, prefix.size(), prefix) != 0) continue;
      try {
        largest = std::max(largest, std::stoi(name.substr(prefix.size())));
      } catch (const std::exception&) {
      }
    }
  }
  return largest + 1;
}

// The hand-written sides: an identifier no earlier run used, as the engine stores one (no braces).
inline std::string NewHandId() {
  static unsigned ids = 0;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "BE4C0000-0000-4000-8000-%012X", ++ids);
  return buffer;
}

}  // namespace velmora::bench

#endif  // VELMORA_BENCH_TABLE_REQUESTS_H_
