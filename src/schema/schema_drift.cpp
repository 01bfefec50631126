#include "schema/schema_drift.h"

#include <algorithm>
#include <cctype>
#include <tuple>
#include <map>
#include <set>

#include "host/text_case.h"
#include "schema/system_fields.h"
#include "schema/well_known_ids.h"

namespace velmora::schema {
namespace {

class DriftFinder {
 public:
  DriftFinder(const DictionaryModel& model, const PhysicalSchema& schema) : model_(model), schema_(schema) {
    for (const DictTable& table : model.tables) tables_[IdKey(table.id)] = &table;
    for (const DictField& field : model.fields) {
      fields_[IdKey(field.id)] = &field;
      fields_of_[IdKey(field.table_id)].push_back(&field);
    }
    for (const DictCategory& category : model.table_categories) table_categories_.insert(IdKey(category.id));
    for (const DictCategory& category : model.field_categories) field_categories_.insert(IdKey(category.id));
    for (const Membership& member : model.table_category_members) {
      if (IdKey(member.group) == IdKey(id::kOneToManyCategory)) one_to_many_.insert(IdKey(member.member_id));
      if (IdKey(member.group) == IdKey(id::kOneToOneCategory)) one_to_one_.insert(IdKey(member.member_id));
    }
  }

  std::vector<DriftFinding> Run() {
    for (const DictTable& table : model_.tables) CheckTable(table);
    for (const DictField& field : model_.fields) CheckField(field);
    CheckMemberships();
    std::stable_sort(findings_.begin(), findings_.end(), [](const DriftFinding& a, const DriftFinding& b) {
      return std::tie(a.table, a.field) < std::tie(b.table, b.field);
    });
    return std::move(findings_);
  }

 private:
  void Add(std::string_view kind, std::string table, std::string field, std::string detail) {
    findings_.push_back({std::string(kind), std::move(table), std::move(field), std::move(detail)});
  }

  const std::vector<const DictField*>& FieldsOf(const DictTable& table) {
    static const std::vector<const DictField*> kNone;
    auto found = fields_of_.find(IdKey(table.id));
    return found == fields_of_.end() ? kNone : found->second;
  }

  void CheckTable(const DictTable& table) {
    const PhysicalTable* physical = schema_.FindTable(table.sys_name);
    if (!physical) {
      Add(drift::kMissingTable, table.sys_name, "",
          "the dictionary describes " + std::string(table.is_view ? "a view" : "a table") + " \"" + table.name +
              "\" (" + table.id + ") that the database does not have");
      return;
    }
    for (const PhysicalColumn& column : physical->columns) {
      const auto& fields = FieldsOf(table);
      bool described = std::any_of(fields.begin(), fields.end(),
                                   [&](const DictField* field) { return host::EqualsNoCase(field->sys_name, column.name); });
      if (!described) {
        Add(drift::kUndescribedColumn, physical->name, column.name,
            "the column (" + TypeText(column) + ") has no field in the dictionary");
      }
    }
    // The marker comes with switching a user table to one-to-many; tables the host ships in the
    // one-to-many category never had it.
    if (table.is_view || table.built_in) return;
    const PhysicalColumn* marker = physical->FindColumn(system_field::kSingleton.sys_field_name);
    std::string key = IdKey(table.id);
    if (one_to_many_.count(key) && !marker) {
      Add(drift::kMissingMarker, physical->name, std::string(system_field::kSingleton.sys_field_name),
          "a one-to-many table without its marker column");
    } else if (one_to_one_.count(key) && !one_to_many_.count(key) && marker) {
      Add(drift::kUnexpectedMarker, physical->name, marker->name, "a one-to-one table with the one-to-many marker column");
    }
  }

  void CheckField(const DictField& field) {
    auto owner = tables_.find(IdKey(field.table_id));
    if (owner == tables_.end()) {
      Add(drift::kOrphanField, "", field.sys_name,
          "the field \"" + field.name + "\" (" + field.id + ") belongs to the table " + field.table_id +
              ", which the dictionary does not have");
    } else {
      CheckColumn(*owner->second, field);
    }
    std::string table = owner == tables_.end() ? std::string() : owner->second->sys_name;
    CheckReferencedField(table, field, field.ref_field_id, "RefFieldID", drift::kDanglingReference);
    CheckReferencedField(table, field, field.ref_show_field_id, "RefShowFieldID", drift::kDanglingReference);
    CheckReferencedField(table, field, field.ref_view_field_id, "FRefViewFieldID", drift::kDanglingViewReference);
    CheckReferencedTable(table, field, field.ref_table_name, "FRefTableName", drift::kDanglingReference);
    CheckReferencedTable(table, field, field.ref_view_name, "FRefViewName", drift::kDanglingViewReference);
  }

  void CheckColumn(const DictTable& table, const DictField& field) {
    const PhysicalTable* physical = schema_.FindTable(table.sys_name);
    if (!physical) return;  // reported once for the table
    const PhysicalColumn* column = physical->FindColumn(field.sys_name);
    if (!column) {
      Add(drift::kMissingColumn, physical->name, field.sys_name,
          "the field \"" + field.name + "\" (" + TypeText(field) + ") has no column");
      return;
    }
    if (!host::EqualsNoCase(field.data_type, column->type_name)) {
      Add(drift::kTypeMismatch, physical->name, column->name,
          "the dictionary says " + TypeText(field) + ", the column is " + TypeText(*column));
      return;
    }
    bool differs = (HasLength(column->type_name) && field.length != LengthInCharacters(*column)) ||
                   (HasPrecision(column->type_name) &&
                    (field.length != column->precision || field.scale != column->scale));
    if (differs) {
      Add(drift::kLengthMismatch, physical->name, column->name,
          "the dictionary says " + TypeText(field) + ", the column is " + TypeText(*column));
    }
  }

  void CheckReferencedField(const std::string& table, const DictField& field, const std::string& target,
                            std::string_view column, std::string_view kind) {
    if (target.empty()) return;
    auto referenced = fields_.find(IdKey(target));
    if (referenced == fields_.end()) {
      Add(kind, table, field.sys_name, std::string(column) + " " + target + " names no dictionary field");
    } else if (!tables_.count(IdKey(referenced->second->table_id))) {
      Add(kind, table, field.sys_name,
          std::string(column) + " " + target + " names the field \"" + referenced->second->name +
              "\" of a table the dictionary does not have");
    }
  }

  void CheckReferencedTable(const std::string& table, const DictField& field, const std::string& target,
                            std::string_view column, std::string_view kind) {
    if (target.empty() || schema_.FindTable(target)) return;
    Add(kind, table, field.sys_name, std::string(column) + " names " + target + ", which the database does not have");
  }

  void CheckMemberships() {
    auto check = [&](const std::vector<Membership>& members, std::string_view metadata_table, bool of_tables,
                     const std::set<std::string>* categories) {
      for (const Membership& member : members) {
        bool found = of_tables ? tables_.count(IdKey(member.member_id)) > 0 : fields_.count(IdKey(member.member_id)) > 0;
        if (!found) {
          Add(drift::kOrphanMembership, std::string(metadata_table), "",
              std::string(of_tables ? "TableID " : "FieldID ") + member.member_id + " (in " + member.group +
                  ") names no dictionary " + (of_tables ? "table" : "field"));
        }
        if (categories && !categories->count(IdKey(member.group))) {
          Add(drift::kOrphanMembership, std::string(metadata_table), "",
              "CategoryID " + member.group + " (of " + member.member_id + ") names no category");
        }
      }
    };
    check(model_.table_category_members, "HRMS_TableCategoryMembers", true, &table_categories_);
    check(model_.field_category_members, "HRMS_FieldCategoryMembers", false, &field_categories_);
    check(model_.report_table_members, "PUB_ReportTableMembers", true, nullptr);
    check(model_.report_field_members, "PUB_ReportFieldMembers", false, nullptr);
  }

  const DictionaryModel& model_;
  const PhysicalSchema& schema_;
  std::map<std::string, const DictTable*> tables_;
  std::map<std::string, const DictField*> fields_;
  std::map<std::string, std::vector<const DictField*>> fields_of_;
  std::set<std::string> table_categories_;
  std::set<std::string> field_categories_;
  std::set<std::string> one_to_many_;
  std::set<std::string> one_to_one_;
  std::vector<DriftFinding> findings_;
};

}  // namespace

std::vector<DriftFinding> FindDrift(const DictionaryModel& model, const PhysicalSchema& schema) {
  return DriftFinder(model, schema).Run();
}

}  // namespace velmora::schema
