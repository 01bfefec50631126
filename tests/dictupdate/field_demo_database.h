// The demonstration database of the DictUpdate tests, with what the field maintenance and
// reference tests add: the rows they work on, sorted reads, a table's columns, and a snapshot of
// everything a field change may touch, to show that a failed call left nothing behind.
#ifndef VELMORA_TESTS_DICTUPDATE_FIELD_DEMO_DATABASE_H_
#define VELMORA_TESTS_DICTUPDATE_FIELD_DEMO_DATABASE_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "dictupdate/fixture.h"

namespace velmora::dictupdate::testing {

// Rows of the demonstration data that the field tests work on.
namespace demo {
inline constexpr std::string_view kWorkHistory = "{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}";  // HRMS_UserTable_1
inline constexpr std::string_view kStartDate = "{41E2D998-4042-4ACE-9133-26BDC103143F}";    // HRMS_UserField_1
inline constexpr std::string_view kReferee = "{DE9A805C-A980-491D-972C-12B405AE4E81}";      // HRMS_UserField_5
inline constexpr std::string_view kSingleRow = "{8FE8F6D1-CB2F-4FCC-ADE8-58C98BB0A747}";    // IsDefaultSingletonValue
inline constexpr std::string_view kWorkHistoryId = "{6DD4C376-C8AA-4F05-8741-29F6ED3C09B7}";  // ID, the primary key
inline constexpr std::string_view kEducation = "{A789E72C-772F-44BF-81BF-736C2D40DAB3}";    // HRMS_UserTable_2
inline constexpr std::string_view kEducationLevel = "{E261BEB9-63AA-43FA-A2E8-23A9825A5C85}";  // HRMS_UserField_6
inline constexpr std::string_view kSchool = "{47EC9826-FF1A-48E0-B3B4-E5C7207FD900}";       // HRMS_UserField_7
inline constexpr std::string_view kGraduation = "{48B2387D-6495-474C-9E14-12100E173028}";   // HRMS_UserField_8
inline constexpr std::string_view kCode = "{6C9EF7AF-00D1-4EE7-940F-A778DDE6C88A}";         // HRMS_UserField_10
inline constexpr std::string_view kCodeName = "{84905055-D7C3-4A5E-B399-C76A6E46E594}";     // HRMS_UserField_11
inline constexpr std::string_view kPartTime = "{65CC8540-A73D-420C-865B-DC09FDFB03C6}";     // HRMS_UserTable_4
inline constexpr std::string_view kPartTimeTitle = "{21930F67-B909-4CED-BAB8-52DFF1421AE3}";  // HRMS_UserField_15
inline constexpr std::string_view kNoSuchField = "{0F0F0F0F-0000-4000-8000-000000000000}";
}  // namespace demo

class FieldDemoDatabase : public DemoDictUpdateTest {
 protected:
  std::string Dsn(std::string_view language = "CHS") const { return DemoDsn(language); }
  std::vector<std::string> Sorted(const std::string& query) const {
    auto rows = Query(query);
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  std::vector<std::string> Columns(std::string_view table) const {
    return Sorted("SELECT c.name FROM syscolumns c INNER JOIN sysobjects o ON c.id = o.id WHERE o.name = '" +
                  std::string(table) + "'");
  }
  // Everything a field deletion or reference change writes, in a comparable form.
  std::vector<std::string> Snapshot() const {
    std::vector<std::string> all;
    for (const char* query :
         {"SELECT * FROM HRMS_Fields", "SELECT * FROM HRMS_FieldCategoryMembers", "SELECT * FROM PUB_ReportFieldMembers",
          "SELECT * FROM HRMS_TableRecordSequence", "SELECT * FROM HRMS_UserTable_1", "SELECT * FROM HRMS_UserTable_2",
          "SELECT * FROM HRMS_UserTable_4", "SELECT name FROM sysobjects", "SELECT id, name FROM syscolumns"}) {
      auto rows = Sorted(query);
      all.insert(all.end(), rows.begin(), rows.end());
    }
    return all;
  }
};

}  // namespace velmora::dictupdate::testing

#endif  // VELMORA_TESTS_DICTUPDATE_FIELD_DEMO_DATABASE_H_
