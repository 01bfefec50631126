// The requests of the table benchmarks: CreateNewTable making an employee table, then
// SaveFieldEdit adding its nvarchar(50) fields, with names no earlier run used.
#ifndef VELMORA_BENCH_TABLE_REQUESTS_H_
#define VELMORA_BENCH_TABLE_REQUESTS_H_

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

}  // namespace velmora::bench

#endif  // VELMORA_BENCH_TABLE_REQUESTS_H_
