// The options of an employee table: one-to-one or one-to-many (a one-to-many table carries the
// single-row marker column and its dictionary field), the self-service categories it joins, its
// table type, and the report bridge's notice.
#include <optional>
#include <vector>

#include "ado/text_util.h"
#include "dictupdate/method_frames.h"
#include "dictupdate/requests.h"
#include "frame/cls_guid.h"
#include "frame/statement_text.h"
#include "host/text_case.h"
#include "schema/categories.h"
#include "velmora/dict_update.h"

namespace velmora {
namespace {

using dictupdate::RequestText;
using frame::SqlText;

// What the request asks for. One-to-one and one-to-many count only on an employee request.
struct TableOptions {
  // These two ask for TableType 1 or 2 and for the matching category. With both set, Write sets
  // TableType 1, while membership follows the order in which ApplyCategories meets the two
  // categories.
  bool one_to_one = false;
  bool one_to_many = false;
  // Each asks to join one self-service category. Unlike the two above, these are read whether or
  // not the request is an employee request.
  bool my_info = false;
  bool edit_info = false;
  bool applicant = false;
};

// Reads every flag before the first statement runs, so that a flag that is no Boolean or number
// fails the call with nothing sent.
TableOptions ReadOptions(const HostDictionary& request) {
  // A key the request lacks yields its fallback, which never equals the wanted value, so an absent
  // flag reads as false.
  auto equals = [&](std::string_view key, const Variant& fallback, const Variant& wanted) {
    return request.GetValue(key, fallback).VbEquals(wanted);
  };
  bool employee = request.GetValue("IsEmpInfo", Variant(false)).ToBool();
  TableOptions options;
  // With IsEmpInfo false, && skips the read, so a malformed IsEmpSingle or IsEmpMult cannot fail
  // the call. These two are compared with true; the three below are compared with 1.
  options.one_to_one = employee && equals("IsEmpSingle", Variant(false), Variant(true));
  options.one_to_many = employee && equals("IsEmpMult", Variant(false), Variant(true));
  options.my_info = equals("IsMyInfo", Variant(0), Variant(1));
  options.edit_info = equals("IsEmpEditInfo", Variant(0), Variant(1));
  options.applicant = equals("IsEmpYPInfo", Variant(0), Variant(1));
  return options;
}


// Removes every brace wherever it stands; for example, "{AB-12}" becomes "AB-12".
std::string WithoutBraces(std::string text) {
  std::erase(text, '{');
  std::erase(text, '}');
  return text;
}

// The default constraint of the marker column, in brackets.
std::string MarkerConstraint(const std::string& physical) {
  return frame::SqlIdentifier("df_" + physical + "_IsDefaultSingletonValue");
}

// Prefixes "if exists" or "if not exists" to a test for the marker column among the physical
// table's columns. The ALTER that follows then runs only when the column's presence calls for it.
std::string MarkerColumnTest(const std::string& physical, std::string_view exists) {
  return std::string(exists) + "(select c.Name from sysobjects s " + " inner join syscolumns c on s.id = c.id " +
         " where object_name(s.ID)='" + SqlText(physical) + "'" + " and c.Name = 'IsDefaultSingletonValue') ";
}

// The default constraint goes before the column, since the database refuses to drop a column that
// a default constraint still depends on. The dictionary field row goes last, whether or not the
// column existed.
std::vector<std::string> RemoveMarker(const std::string& physical, const std::string& table) {
  return {"if exists (select *  from sysobjects where name ='df_" + SqlText(physical) + "_IsDefaultSingletonValue')" +
              " ALTER TABLE " + frame::SqlIdentifier(physical) + " DROP CONSTRAINT " + MarkerConstraint(physical),
          MarkerColumnTest(physical, "if exists") + " ALTER TABLE " + frame::SqlName(physical) +
              " drop COLUMN [IsDefaultSingletonValue]  ",
          "delete from HRMS_Fields where Tableid='" + table + "'" + " AND sys_field_name_ ='IsDefaultSingletonValue' "};
}

// The column is added not null with default 0, so rows already in the table read 0. The field row
// under `field` is inserted unconditionally, so it must run only when no marker field row exists.
std::vector<std::string> AddMarker(const std::string& physical, const std::string& table, const std::string& field) {
  return {MarkerColumnTest(physical, "if not exists") + " ALTER TABLE " + frame::SqlName(physical) +
              " ADD [IsDefaultSingletonValue] [bit] not null " + " constraint " + MarkerConstraint(physical) +
              " default(0) ",
          std::string("INSERT INTO HRMS_Fields(ID, Name,Name_EN,Name_CHT, sys_field_name_, DataType, ") +
              " DataLength, TableID, RefFieldID, RefShowFieldID, AllowNull, DefaultExpress, " +
              " InputType, Remark, Status, Built_in, Category, Alias, Sequence_, " + " FWeiSu, ImpPaDisPlay,Islocked) " +
              " VALUES( '" + field + "','是否单行信息显示','Is Single Row Show','是否單行資訊顯示', " +
              "'IsDefaultSingletonValue','bit',1,'" + table + "',Null,Null,'0', " +
              "'','dropdownlist','是否单行信息显示','',1,'','',0,0,0,0) "};
}

// `table` must already be escaped; only the category identifier is escaped here.
std::string Join(const std::string& table, const std::string& category) {
  return std::string("INSERT INTO HRMS_TableCategoryMembers (TableID, CategoryID) ") + " Values('" + table + "','" +
         SqlText(category) + "' )";
}

// Drops the table's membership in both fixed categories before MoveTo joins one.
std::string LeaveBothKinds(const std::string& table) {
  return "DELETE FROM HRMS_TableCategoryMembers WHERE TableID='" + table +
         "' and CategoryID IN('A0BD2295-E955-488E-AE6B-974918722F77','3D8926E5-AF3E-4F51-82F8-8665FAA2488D')";
}

// The steps of SaveTableOptionsSet between its frame and its report notice, on the call's
// connection. `table` is the request's identifier, ready to stand between quotes.
class OptionsWriter {
 public:
  // Holds references to the connection and the options. SaveTableOptionsSet's locals outlive the
  // writer; any other caller must ensure the same.
  OptionsWriter(ado::Connection& connection, std::string table, const TableOptions& options)
      : connection_(connection), table_(std::move(table)), options_(options) {}

  // Reads the employee membership and marker state before any change, so the marker is added or
  // removed only when needed. Category changes happen only for tables in the employee category,
  // but the table type update and the field cleanup below apply to any table.
  void Write() {
    auto employee = connection_.Execute("SELECT CategoryID FROM HRMS_TableCategoryMembers WHERE TableID='" + table_ +
                                         "' AND CategoryID ='{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}'");
    bool is_employee = employee->HasRow();
    has_marker_ = connection_.Execute(std::string("select ID,Name from hrms_Fields where sys_field_name_='IsDefaultSingletonValue' ") +
                                              " AND TableID='" + table_ + "'")->HasRow();
    physical_ = PhysicalName();
    if (is_employee) ApplyCategories();
    if (options_.one_to_one) {
      connection_.Execute("UPDATE HRMS_Tables SET TableType=1 WHERE ID='" + table_ + "'");
    } else if (options_.one_to_many) {
      connection_.Execute("UPDATE HRMS_Tables SET TableType=2 WHERE ID='" + table_ + "'");
    }
    // Every field of a one-to-many table leaves the category with this fixed identifier.
    if (options_.one_to_many) {
      connection_.Execute(
          "DELETE FROM HRMS_FieldCategoryMembers WHERE CategoryID='{3FC99AC2-5938-4FD2-B559-D4C4562B25E4}' AND FieldID IN(SELECT ID FROM HRMS_Fields WHERE TableID='" +
          table_ + "')");
    }
  }

  // The first report-enabled category of the table, without braces; nothing when there is none.
  std::optional<std::string> ReportCategory() {
    // Only a non-view table in a category flagged IsUptCustomRpt qualifies. With several such
    // categories, the one with the lowest CustomRptOrder comes first and is returned.
    auto rows = connection_.Execute(std::string("SELECT tcm.CategoryID, tcm.TableID, tb.ID, tb.Name, tb.Name_CHT, tb.Name_EN  ") +
                                     " FROM HRMS_TableCategoryMembers tcm inner JOIN HRMS_Tables tb ON tb.ID = tcm.TableID " +
                                     " inner join HRMS_TableCategories ta on tcm.Categoryid=ta.ID " +
                                     " WHERE tb.IsView = 0 AND ta.IsUptCustomRpt=1 " + " AND tb.ID='" + table_ +
                                     "'  ORDER BY ta.CustomRptOrder ");
    if (!rows->HasRow()) return std::nullopt;
    return WithoutBraces(rows->Text("CategoryID"));
  }

 private:
  // Returns the trimmed physical name, or empty when the row is missing. The joined key field
  // columns are never read.
  std::string PhysicalName() {
    auto rows = connection_.Execute(std::string("select a.ID,a.sys_Table_name,b.sys_field_name_ ,a.Primarykeyid ") +
                                     " from hrms_tables a left join hrms_fields b on a.Primarykeyid = b.id " +
                                     " where a.id='" + table_ + "' ");
    return rows->HasRow() ? std::string(ado::TrimSpace(rows->Text("sys_Table_name"))) : std::string();
  }

  // Leaves the self-service categories, then joins those the request asks for and moves the
  // table between one-to-one and one-to-many.
  void ApplyCategories() {
    // Leaving the three self-service categories first means a flag left unset removes the table
    // from that category rather than keeping it there.
    connection_.Execute(std::string("Delete FROM HRMS_TableCategoryMembers  ") + " Where TableId='" + table_ +
                        "' AND CategoryID IN (SELECT ID FROM HRMS_TableCategories WHERE Name IN('个人信息查看表','个人信息维护表','应聘人员信息表'))");
    auto rows = connection_.Execute(std::string("SELECT a.ID, a.Name, a.Description ") + " FROM HRMS_TableCategories a " +
                                     " Where a.Name in ('一对一员工信息表','一对多员工信息表','个人信息查看表','个人信息维护表','应聘人员信息表') " +
                                     " order by a.name ");
    for (; rows->HasRow(); rows->MoveNext()) {
      std::string name(ado::TrimSpace(rows->Text("Name")));
      std::string category = rows->Text("ID");
      if (host::EqualsNoCase(name, schema::category::kOneToOne) && options_.one_to_one) {
        MoveTo(category);
        // has_marker_ follows each move, so a later row in the same loop sees the marker state
        // this row left.
        if (has_marker_) RunAll(RemoveMarker(physical_, table_));
        has_marker_ = false;
      } else if (host::EqualsNoCase(name, schema::category::kOneToMany) && options_.one_to_many) {
        MoveTo(category);
        if (!has_marker_) RunAll(AddMarker(physical_, table_, frame::clsGuID::GenUUID()));
        has_marker_ = true;
      } else if ((host::EqualsNoCase(name, schema::category::kPersonalView) && options_.my_info) ||
                 (host::EqualsNoCase(name, schema::category::kPersonalMaintenance) && options_.edit_info) ||
                 (host::EqualsNoCase(name, schema::category::kApplicant) && options_.applicant)) {
        connection_.Execute(Join(table_, category));
      }
    }
  }

  void MoveTo(const std::string& category) {
    connection_.Execute(LeaveBothKinds(table_));
    connection_.Execute(Join(table_, category));
  }

  void RunAll(const std::vector<std::string>& statements) {
    for (const std::string& sql : statements) connection_.Execute(sql);
  }

  ado::Connection& connection_;
  std::string table_;
  const TableOptions& options_;
  // Whether the marker field row exists, as read in Write and kept current by ApplyCategories.
  bool has_marker_ = false;
  std::string physical_;
};

}  // namespace

// Reads every option before any statement and writes them on the call's connection. It then
// notifies the report bridge (CallType 9) only when the table belongs to a report-enabled
// category.
bool DictUpdate::SaveTableOptionsSet(const std::string& sDsn, const Dictionary& DictData) {
  frame::MethodCall call(*frame_, dictupdate::kChange, sDsn);
  auto request = dictupdate::RequestOrEmpty(DictData);
  std::string table = RequestText(*request, "TableID");
  TableOptions options = ReadOptions(*request);
  // The identifier is escaped once here; OptionsWriter and its helpers place it between quotes as
  // it is.
  OptionsWriter writer(call.Connection(), SqlText(table), options);
  writer.Write();
  if (std::optional<std::string> category = writer.ReportCategory()) {
    auto sync = HostDictionary::Create();
    // The bridge gets the request's identifier unescaped and with its braces removed, the same
    // form as the category identifier.
    sync->SetValue("TableID", Variant(WithoutBraces(table)));
    sync->SetValue("TableCategoryId", Variant(*category));
    sync->SetValue("CallType", Variant(9));
    CallHrUserReportDataAutoEdit(sDsn, sync);
  }
  call.SetComplete();
  return call.Return(false);
}

}  // namespace velmora
