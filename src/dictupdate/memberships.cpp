// The memberships a new field gets from its table: the default field categories of the table's
// first report-enabled category, and its uses in the table's custom reports.
#include "ado/text_util.h"
#include "dictupdate/requests.h"
#include "frame/statement_text.h"
#include "host/text_case.h"
#include "schema/categories.h"
#include "schema/well_known_ids.h"
#include "velmora/dict_update.h"

namespace velmora {
namespace {

using frame::SqlText;

// Whether the category identifier `k` names `id`, written with braces or without.
bool IsCategory(std::string_view k, std::string_view id) {
  std::string_view trimmed = ado::TrimSpace(k);
  return host::EqualsNoCase(trimmed, id) || host::EqualsNoCase(trimmed, schema::id::Unbraced(id));
}

// The statuses with which a report of a table in category `k` takes a new field; none for a
// report other than the employee detail report of a personnel table.
std::vector<std::string_view> Uses(std::string_view k, std::string_view report) {
  if (IsCategory(k, schema::id::kOrgUnitCategory)) return {"1"};
  if (IsCategory(k, schema::id::kPersonnelCategory) &&
      !host::EqualsNoCase(ado::TrimSpace(report), schema::id::kEmployeeDetailReport)) {
    return {};
  }
  return {"1", "2", "4"};
}

}  // namespace

void DictUpdate::AddNewFieldMemberships(const ConnectionArg& connection, const std::string& strTableID,
                                        const std::string& strFieldID, const std::string& strTypeName) {
  auto open = dictupdate::ConnectionFrom(*frame_, connection);
  std::string table = SqlText(strTableID);
  std::string field = SqlText(strFieldID);
  auto categories = open->Execute(
      std::string("select a.* from hrms_tablecategorymembers  a inner join PUB_ReportTableCategoryMembers b ") +
                 " on a.categoryid=b.tableCategoryid " + " where a.tableid='" + table + "'");
  if (!categories->HasRow()) return;
  std::string k = categories->Value("CategoryID").ToString();
  if (host::ToLowerAscii(strTypeName) == "uniqueidentifier") return;
  for (std::string_view category : schema::DefaultFieldCategories(k)) {
    open->Execute("insert hrms_fieldcategorymembers(Fieldid,categoryid) values('" + field + "','" +
                  std::string(category) + "')");
  }
  auto reports = open->Execute("SELECT * FROM PUB_ReportTableMembers WHERE TableID='" + table + "'");
  for (; reports->HasRow(); reports->MoveNext()) {
    std::string report = reports->Text("ReportName");
    for (std::string_view status : Uses(k, report)) {
      open->Execute("INSERT PUB_ReportFieldMembers(FieldID,ReportName,Status) VALUES('" + field + "','" +
                    SqlText(report) + "'," + std::string(status) + ")");
    }
  }
}

}  // namespace velmora
