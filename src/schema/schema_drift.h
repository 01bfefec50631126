// Drift between the dictionary and the physical schema it describes, found both ways: what the
// dictionary says that the database does not have, and what the database has that the
// dictionary does not say. The tools report it; nothing here changes either side.
#ifndef VELMORA_SCHEMA_SCHEMA_DRIFT_H_
#define VELMORA_SCHEMA_SCHEMA_DRIFT_H_

#include <string>
#include <string_view>
#include <vector>

#include "schema/dictionary_model.h"

namespace velmora::schema {

// The kinds of drift, as reports name them.
namespace drift {
inline constexpr std::string_view kMissingTable = "missing_table";            // row without its table or view
inline constexpr std::string_view kMissingColumn = "missing_column";          // field without its column
inline constexpr std::string_view kUndescribedColumn = "undescribed_column";  // column without a field
inline constexpr std::string_view kTypeMismatch = "type_mismatch";            // field and column types differ
inline constexpr std::string_view kLengthMismatch = "length_mismatch";        // length, precision or scale
inline constexpr std::string_view kOrphanField = "orphan_field";              // field of no dictionary table
inline constexpr std::string_view kDanglingReference = "dangling_reference";
inline constexpr std::string_view kDanglingViewReference = "dangling_view_reference";
inline constexpr std::string_view kOrphanMembership = "orphan_membership";    // member or category gone
// The one-to-many marker column IsDefaultSingletonValue, on user tables.
inline constexpr std::string_view kMissingMarker = "missing_marker";          // one-to-many without it
inline constexpr std::string_view kUnexpectedMarker = "unexpected_marker";    // one-to-one with it
}  // namespace drift

struct DriftFinding {
  std::string kind;    // one of drift::k...
  std::string table;   // the physical table (or, for a membership row, the metadata table holding it)
  std::string field;   // the physical column, or "" when the finding is about a whole table or row
  std::string detail;  // what differs, in words
};

// Every drift between `model` and `schema`, ordered by table, then field.
std::vector<DriftFinding> FindDrift(const DictionaryModel& model, const PhysicalSchema& schema);

}  // namespace velmora::schema

#endif  // VELMORA_SCHEMA_SCHEMA_DRIFT_H_
