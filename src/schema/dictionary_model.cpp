#include "schema/dictionary_model.h"

#include <algorithm>
#include <functional>
#include <map>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "host/text_case.h"
#include "schema/text_compare.h"
#include "schema/well_known_ids.h"

namespace velmora::schema {
namespace {

bool IsOneOf(std::string_view type, std::initializer_list<std::string_view> names) {
  return std::any_of(names.begin(), names.end(), [&](std::string_view name) { return host::EqualsNoCase(type, name); });
}

std::string LengthText(int32_t length) { return length < 0 ? "max" : std::to_string(length); }

// Runs `sql` and hands every row to `row`, which reads the recordset's current row.
void ForEachRow(ado::Connection& connection, std::string_view sql, const std::function<void(const ado::Recordset&)>& row) {
  std::shared_ptr<ado::Recordset> rows = connection.Execute(sql);
  if (!rows) return;
  for (; !rows->Eof(); rows->MoveNext()) row(*rows);
}

std::string Text(const ado::Recordset& rows, std::string_view column) {
  Variant value = rows.Value(column);
  return value.IsNull() || value.IsEmpty() ? std::string() : value.ToString();
}

int32_t Number(const ado::Recordset& rows, std::string_view column) {
  Variant value = rows.Value(column);
  return value.IsNull() || value.IsEmpty() || !value.IsNumeric() ? 0 : value.ToLong();
}

std::vector<DictCategory> LoadCategories(ado::Connection& connection, std::string_view table) {
  std::vector<DictCategory> categories;
  ForEachRow(connection, "SELECT ID, Name, Name_EN, Name_CHT FROM " + std::string(table),
             [&](const ado::Recordset& rows) {
               categories.push_back({Text(rows, "ID"), Text(rows, "Name"), Text(rows, "Name_EN"), Text(rows, "Name_CHT")});
             });
  return categories;
}

std::vector<Membership> LoadMemberships(ado::Connection& connection, std::string_view member_column,
                                        std::string_view group_column, std::string_view table) {
  std::vector<Membership> members;
  ForEachRow(connection,
             "SELECT " + std::string(member_column) + " AS member_id, " + std::string(group_column) + " AS group_key FROM " +
                 std::string(table),
             [&](const ado::Recordset& rows) { members.push_back({Text(rows, "member_id"), Text(rows, "group_key")}); });
  return members;
}

}  // namespace

std::string IdKey(std::string_view text) {
  return host::ToUpperAscii(id::Unbraced(text));
}

bool HasLength(std::string_view type_name) {
  return IsOneOf(type_name, {"char", "varchar", "nchar", "nvarchar", "binary", "varbinary"});
}

bool HasPrecision(std::string_view type_name) { return IsOneOf(type_name, {"decimal", "numeric"}); }

int32_t LengthInCharacters(const PhysicalColumn& column) {
  if (column.length < 0) return -1;
  return IsOneOf(column.type_name, {"nchar", "nvarchar"}) ? column.length / 2 : column.length;
}

std::string TypeText(const DictField& field) {
  if (HasLength(field.data_type)) return field.data_type + "(" + LengthText(field.length) + ")";
  if (HasPrecision(field.data_type)) {
    return field.data_type + "(" + std::to_string(field.length) + "," + std::to_string(field.scale) + ")";
  }
  return field.data_type;
}

std::string TypeText(const PhysicalColumn& column) {
  if (HasLength(column.type_name)) return column.type_name + "(" + LengthText(LengthInCharacters(column)) + ")";
  if (HasPrecision(column.type_name)) {
    return column.type_name + "(" + std::to_string(column.precision) + "," + std::to_string(column.scale) + ")";
  }
  return column.type_name;
}

const DictTable* DictionaryModel::FindTable(std::string_view id) const {
  for (const DictTable& table : tables) {
    if (host::EqualsNoCase(table.id, id)) return &table;
  }
  return nullptr;
}

const DictField* DictionaryModel::FindField(std::string_view id) const {
  for (const DictField& field : fields) {
    if (host::EqualsNoCase(field.id, id)) return &field;
  }
  return nullptr;
}

const PhysicalColumn* PhysicalTable::FindColumn(std::string_view column) const {
  for (const PhysicalColumn& candidate : columns) {
    if (host::EqualsNoCase(candidate.name, column)) return &candidate;
  }
  return nullptr;
}

const PhysicalTable* PhysicalSchema::FindTable(std::string_view name) const {
  for (const PhysicalTable& table : tables) {
    if (host::EqualsNoCase(table.name, name)) return &table;
  }
  return nullptr;
}

DictionaryModel LoadDictionaryModel(ado::Connection& connection) {
  DictionaryModel model;
  ForEachRow(connection, "SELECT ID, Name, Name_EN, Name_CHT, sys_table_name, IsView, Built_in FROM HRMS_Tables",
             [&](const ado::Recordset& rows) {
               model.tables.push_back({Text(rows, "ID"), Text(rows, "Name"), Text(rows, "Name_EN"),
                                       Text(rows, "Name_CHT"), Text(rows, "sys_table_name"), Number(rows, "IsView") == 1,
                                       Number(rows, "Built_in") == 1});
             });
  ForEachRow(connection,
             "SELECT ID, TableID, Name, Name_EN, Name_CHT, sys_field_name_, DataType, DataLength, FWeiSu, RefFieldID, "
             "RefShowFieldID, FRefTableName, FRefViewFieldID, FRefViewName FROM HRMS_Fields",
             [&](const ado::Recordset& rows) {
               DictField field;
               field.id = Text(rows, "ID");
               field.table_id = Text(rows, "TableID");
               field.name = Text(rows, "Name");
               field.name_en = Text(rows, "Name_EN");
               field.name_cht = Text(rows, "Name_CHT");
               field.sys_name = Text(rows, "sys_field_name_");
               field.data_type = Text(rows, "DataType");
               field.length = Number(rows, "DataLength");
               field.scale = Number(rows, "FWeiSu");
               field.ref_field_id = Text(rows, "RefFieldID");
               field.ref_show_field_id = Text(rows, "RefShowFieldID");
               field.ref_table_name = Text(rows, "FRefTableName");
               field.ref_view_field_id = Text(rows, "FRefViewFieldID");
               field.ref_view_name = Text(rows, "FRefViewName");
               model.fields.push_back(std::move(field));
             });
  model.table_categories = LoadCategories(connection, "HRMS_TableCategories");
  model.field_categories = LoadCategories(connection, "HRMS_FieldCategories");
  model.table_category_members = LoadMemberships(connection, "TableID", "CategoryID", "HRMS_TableCategoryMembers");
  model.field_category_members = LoadMemberships(connection, "FieldID", "CategoryID", "HRMS_FieldCategoryMembers");
  model.report_table_members = LoadMemberships(connection, "TableID", "ReportName", "PUB_ReportTableMembers");
  model.report_field_members = LoadMemberships(connection, "FieldID", "ReportName", "PUB_ReportFieldMembers");
  return model;
}

PhysicalSchema LoadPhysicalSchema(ado::Connection& connection) {
  PhysicalSchema schema;
  std::map<int32_t, size_t> by_id;
  ForEachRow(connection, "SELECT id, name, xtype FROM sysobjects WHERE xtype IN ('U', 'V') ORDER BY name",
             [&](const ado::Recordset& rows) {
               by_id[Number(rows, "id")] = schema.tables.size();
               schema.tables.push_back({Text(rows, "name"), host::EqualsNoCase(TrimBlanks(Text(rows, "xtype")), "V"), {}});
             });
  ForEachRow(connection,
             "SELECT c.id AS object_id, c.name AS name, t.name AS type_name, c.length AS length, c.xprec AS xprec, "
             "c.xscale AS xscale FROM syscolumns c INNER JOIN sysobjects o ON o.id = c.id "
             "INNER JOIN systypes t ON t.xusertype = c.xusertype WHERE o.xtype IN ('U', 'V') ORDER BY c.id, c.colid",
             [&](const ado::Recordset& rows) {
               auto owner = by_id.find(Number(rows, "object_id"));
               if (owner == by_id.end()) return;
               schema.tables[owner->second].columns.push_back({Text(rows, "name"), Text(rows, "type_name"),
                                                               Number(rows, "length"), Number(rows, "xprec"),
                                                               Number(rows, "xscale")});
             });
  return schema;
}

}  // namespace velmora::schema
