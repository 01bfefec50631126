// velmora diagram (--db FILE | --dsn PROPS) [--category NAME] [--lang ID]: the dictionary as a
// Graphviz DOT graph. Tables are nodes (name in the language, physical name below), grouped
// into clusters by their main category; every field with a reference is a row of its table,
// with an edge to the table it points at (view references dashed).
//   velmora diagram --db hr.db | dot -Tsvg > hr.svg
#include <map>
#include <set>

#include "ado/connection.h"
#include "cli/command_line.h"
#include "cli/database_option.h"
#include "host/text_case.h"
#include "schema/categories.h"
#include "schema/dictionary_model.h"
#include "schema/well_known_ids.h"

namespace velmora::cli {
namespace {

using schema::DictCategory;
using schema::DictField;
using schema::DictionaryModel;
using schema::DictTable;
using schema::IdKey;

// A text inside a DOT string ("...").
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

// A text inside an HTML-like DOT label.
std::string Html(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

class DiagramBuilder {
 public:
  DiagramBuilder(const DictionaryModel& model, std::string language) : model_(model), language_(std::move(language)) {
    for (const DictTable& table : model.tables) tables_[IdKey(table.id)] = &table;
    for (const DictField& field : model.fields) fields_[IdKey(field.id)] = &field;
    for (const DictCategory& category : model.table_categories) categories_[IdKey(category.id)] = &category;
    for (const auto& member : model.table_category_members) memberships_[IdKey(member.member_id)].insert(IdKey(member.group));
  }

  // The tables of the category named `name` in any language (all tables when empty). Throws
  // UsageError when no category has that name.
  std::set<std::string> Selected(const std::string& name) const {
    std::set<std::string> selected;
    if (name.empty()) {
      for (const auto& [key, table] : tables_) selected.insert(key);
      return selected;
    }
    std::string category_key;
    for (const auto& [key, category] : categories_) {
      if (host::EqualsNoCase(category->name, name) || host::EqualsNoCase(category->name_en, name) ||
          host::EqualsNoCase(category->name_cht, name)) {
        category_key = key;
      }
    }
    if (category_key.empty()) throw UsageError("there is no table category named \"" + name + "\"");
    for (const auto& [table, groups] : memberships_) {
      if (groups.count(category_key) && tables_.count(table)) selected.insert(table);
    }
    return selected;
  }

  void Write(std::ostream& out, const std::set<std::string>& selected) const {
    out << "digraph dictionary {\n"
           "  graph [rankdir=LR, fontname=\"sans-serif\", fontsize=11];\n"
           "  node [shape=plain, fontname=\"sans-serif\", fontsize=10];\n"
           "  edge [fontname=\"sans-serif\", fontsize=9];\n";
    // Tables that selected fields point at are drawn too, outside any cluster when not selected.
    std::set<std::string> drawn = selected;
    for (const std::string& key : selected) {
      for (const DictField* field : ReferencingFields(key)) {
        for (const Edge& edge : EdgesOf(*field)) drawn.insert(edge.target);
      }
    }
    std::map<std::string, std::vector<std::string>> clusters;  // category key ("" none) -> tables
    for (const std::string& key : drawn) clusters[selected.count(key) ? MainCategory(key) : ""].push_back(key);
    int number = 0;
    for (const auto& [category, keys] : clusters) {
      std::string indent = "  ";
      if (!category.empty()) {
        out << "  subgraph cluster_" << ++number << " {\n    label=" << Quoted(NameOf(*categories_.at(category)))
            << ";\n    style=rounded;\n";
        indent = "    ";
      }
      for (const std::string& key : keys) WriteNode(out, key, indent);
      if (!category.empty()) out << "  }\n";
    }
    for (const std::string& key : selected) {
      for (const DictField* field : ReferencingFields(key)) {
        for (const Edge& edge : EdgesOf(*field)) {
          out << "  " << Quoted(tables_.at(key)->sys_name) << ":" << Quoted(field->sys_name) << ":e -> "
              << Quoted(tables_.at(edge.target)->sys_name) << (edge.view ? " [style=dashed]" : "") << ";\n";
        }
      }
    }
    out << "}\n";
  }

 private:
  struct Edge {
    std::string target;  // table key
    bool view = false;
  };

  template <typename Row>
  const std::string& NameOf(const Row& row) const {
    return schema::NameIn(row, language_);
  }

  // The first main category the table belongs to, else any category of it, else "".
  std::string MainCategory(const std::string& table) const {
    auto groups = memberships_.find(table);
    if (groups == memberships_.end()) return "";
    for (std::string_view main : schema::kMainTableCategories) {
      for (const std::string& group : groups->second) {
        auto category = categories_.find(group);
        if (category != categories_.end() && category->second->name == main) return group;
      }
    }
    for (const std::string& group : groups->second) {
      if (categories_.count(group)) return group;
    }
    return "";
  }

  std::vector<const DictField*> ReferencingFields(const std::string& table) const {
    std::vector<const DictField*> fields;
    for (const DictField& field : model_.fields) {
      if (IdKey(field.table_id) == table && !EdgesOf(field).empty()) fields.push_back(&field);
    }
    return fields;
  }

  // The table a reference points at: its field's table, else the table of that physical name.
  std::string TargetOf(const std::string& field_id, const std::string& physical_name) const {
    if (!field_id.empty()) {
      auto field = fields_.find(IdKey(field_id));
      if (field != fields_.end() && tables_.count(IdKey(field->second->table_id))) return IdKey(field->second->table_id);
    }
    if (physical_name.empty()) return "";
    for (const auto& [key, table] : tables_) {
      if (host::EqualsNoCase(table->sys_name, physical_name)) return key;
    }
    return "";
  }

  std::vector<Edge> EdgesOf(const DictField& field) const {
    std::vector<Edge> edges;
    if (!field.ref_field_id.empty() || !field.ref_table_name.empty()) {
      std::string target = TargetOf(field.ref_field_id, field.ref_table_name);
      if (!target.empty()) edges.push_back({target, false});
    }
    if (!field.ref_view_field_id.empty() || !field.ref_view_name.empty()) {
      std::string target = TargetOf(field.ref_view_field_id, field.ref_view_name);
      if (!target.empty()) edges.push_back({target, true});
    }
    return edges;
  }

  void WriteNode(std::ostream& out, const std::string& key, const std::string& indent) const {
    const DictTable& table = *tables_.at(key);
    out << indent << Quoted(table.sys_name)
        << " [label=<<TABLE BORDER=\"0\" CELLBORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"4\""
        << (table.is_view ? " STYLE=\"ROUNDED\"" : "") << "><TR><TD><B>" << Html(NameOf(table)) << "</B><BR/>"
        << "<FONT POINT-SIZE=\"8\">" << Html(table.sys_name) << (table.is_view ? " (view)" : "") << "</FONT></TD></TR>";
    for (const DictField* field : ReferencingFields(key)) {
      out << "<TR><TD PORT=\"" << Html(field->sys_name) << "\" ALIGN=\"LEFT\">" << Html(NameOf(*field))
          << " <FONT POINT-SIZE=\"8\">" << Html(field->sys_name) << "</FONT></TD></TR>";
    }
    out << "</TABLE>>];\n";
  }

  const DictionaryModel& model_;
  std::string language_;
  std::map<std::string, const DictTable*> tables_;
  std::map<std::string, const DictField*> fields_;
  std::map<std::string, const DictCategory*> categories_;
  std::map<std::string, std::set<std::string>> memberships_;
};

class DiagramCommand : public Subcommand {
 public:
  void Configure(OptionSet& options) override {
    database_.AddOptions(options);
    options.Add("--category", category_, "Only the tables of this table category (its name in any language)");
    options.Add("--lang", lang_, "Language of the names: CHS, CHT or EN (else the LANGUAGE of --dsn, else EN)");
    options.Footer("Prints Graphviz DOT on standard output; draw it with: velmora diagram --db hr.db | dot -Tsvg > hr.svg");
  }

  int Run(const Streams& streams) override {
    std::shared_ptr<ado::Connection> connection = database_.Open();
    DictionaryModel model = schema::LoadDictionaryModel(*connection);
    connection->Close();
    std::string language = !lang_.empty() ? lang_ : !database_.Language().empty() ? database_.Language() : "EN";
    DiagramBuilder builder(model, language);
    builder.Write(streams.out, builder.Selected(category_));
    return 0;
  }

 private:
  DatabaseOption database_;
  std::string category_;
  std::string lang_;
};

VELMORA_CLI_SUBCOMMAND("diagram",
                       "The dictionary as a Graphviz DOT graph: velmora diagram (--db FILE | --dsn PROPS) "
                       "[--category NAME] [--lang ID]",
                       DiagramCommand);

}  // namespace
}  // namespace velmora::cli
