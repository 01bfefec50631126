// The frames that DictUpdate's methods share; a method whose frame differs declares its own
// beside it.
#ifndef VELMORA_DICTUPDATE_METHOD_FRAMES_H_
#define VELMORA_DICTUPDATE_METHOD_FRAMES_H_

#include "frame/method_call.h"

namespace velmora::dictupdate {

// Every DictUpdate method runs inside a transaction.
inline constexpr host::TransactionAttribute kAttribute = host::TransactionAttribute::kRequired;

// A change: SetAbort at entry, SetComplete after the last change; an error that escapes leaves
// the abort vote standing.
inline constexpr frame::MethodFrame kChange{.attribute = kAttribute, .entry_vote = host::Vote::kAbort};
// A lookup: SetComplete before any work; errors pass on without a new vote.
inline constexpr frame::MethodFrame kLookup{.attribute = kAttribute, .entry_vote = host::Vote::kComplete};
// No vote of its own.
inline constexpr frame::MethodFrame kNoVote{.attribute = kAttribute};

// The advice that the report synchronization's handlers put before the cause.
inline constexpr std::string_view kSyncAdvice =
    "自动同步自定义报表时发生错误，原因可能是系统管理员没有先做报表信息同步引起的。请联系系统管理员。";

}  // namespace velmora::dictupdate

#endif  // VELMORA_DICTUPDATE_METHOD_FRAMES_H_
