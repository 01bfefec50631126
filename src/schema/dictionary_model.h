// The dictionary's metadata and the physical schema it describes, each read whole through one
// connection, for the tools that compare or draw them (the drift check, the diagram). Reading
// only selects: the database is left as it was.
#ifndef VELMORA_SCHEMA_DICTIONARY_MODEL_H_
#define VELMORA_SCHEMA_DICTIONARY_MODEL_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/text_case.h"

namespace velmora::ado {
class Connection;
}

namespace velmora::schema {

// Identifiers are braced upper-case text, as the data-access layer reads them; "" for Null.
struct DictTable {
  std::string id;
  std::string name, name_en, name_cht;
  std::string sys_name;
  bool is_view = false;
  bool built_in = false;  // shipped with the host rather than created by users
};

struct DictField {
  std::string id;
  std::string table_id;
  std::string name, name_en, name_cht;
  std::string sys_name;
  std::string data_type;
  int32_t length = 0;
  int32_t scale = 0;
  std::string ref_field_id;       // a reference: the field whose values this one stores
  std::string ref_show_field_id;  // and the field shown in their place
  std::string ref_table_name;     // physical name of the referenced table
  std::string ref_view_field_id;  // a view reference: the view's field
  std::string ref_view_name;      // and the view's physical name
};

struct DictCategory {
  std::string id;
  std::string name, name_en, name_cht;
};

// One membership row: a table or field (`member_id`) in a category or report (`group`).
struct Membership {
  std::string member_id;
  std::string group;
};

struct DictionaryModel {
  std::vector<DictTable> tables;
  std::vector<DictField> fields;
  std::vector<DictCategory> table_categories;
  std::vector<DictCategory> field_categories;
  std::vector<Membership> table_category_members;  // group: the category's ID
  std::vector<Membership> field_category_members;  // group: the category's ID
  std::vector<Membership> report_table_members;    // group: the report's name
  std::vector<Membership> report_field_members;    // group: the report's name

  const DictTable* FindTable(std::string_view id) const;
  const DictField* FindField(std::string_view id) const;
};

// A table's, field's or category's name in the language `language`: "CHT" Name_CHT, "EN"
// Name_EN, any other Name; Name when the one chosen is empty.
template <typename Row>
const std::string& NameIn(const Row& row, std::string_view language) {
  const std::string& chosen = host::EqualsNoCase(language, "EN") ? row.name_en : host::EqualsNoCase(language, "CHT") ? row.name_cht : row.name;
  return chosen.empty() ? row.name : chosen;
}

struct PhysicalColumn {
  std::string name;
  std::string type_name;  // as the database's catalogue names it: "nvarchar", "int"...
  int32_t length = 0;     // bytes, as the catalogue gives it (two a character for nvarchar)
  int32_t precision = 0;
  int32_t scale = 0;
};

struct PhysicalTable {
  std::string name;
  bool is_view = false;
  std::vector<PhysicalColumn> columns;

  // The column named `name`, letter case ignored, or nullptr.
  const PhysicalColumn* FindColumn(std::string_view column) const;
};

struct PhysicalSchema {
  std::vector<PhysicalTable> tables;

  // The table or view named `name`, letter case ignored, or nullptr.
  const PhysicalTable* FindTable(std::string_view name) const;
};

// An identifier (or a physical name) as a lookup key: braces dropped, ASCII letters upper-cased,
// so that "{a0bd...}" and "A0BD..." find each other.
std::string IdKey(std::string_view text);

// A field's type as the dictionary gives it, and a column's as the catalogue does, both written
// as a declaration would be: "nvarchar(50)" (characters, "max" for -1), "decimal(18,2)", "int".
std::string TypeText(const DictField& field);
std::string TypeText(const PhysicalColumn& column);
// A column's length in the dictionary's unit: characters (the catalogue counts two bytes for each
// of nchar and nvarchar), -1 for max.
int32_t LengthInCharacters(const PhysicalColumn& column);
// Whether a type has a length, or a precision and scale, that its declaration gives.
bool HasLength(std::string_view type_name);
bool HasPrecision(std::string_view type_name);

// Every row of the metadata tables that the tools use. Raises the provider's ComError when a
// statement fails (a database without the dictionary's tables, for one).
DictionaryModel LoadDictionaryModel(ado::Connection& connection);
// The user tables and views of the database with their columns, from its catalogue tables.
PhysicalSchema LoadPhysicalSchema(ado::Connection& connection);

}  // namespace velmora::schema

#endif  // VELMORA_SCHEMA_DICTIONARY_MODEL_H_
