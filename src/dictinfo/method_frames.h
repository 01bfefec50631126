// The frame of the DictInfo queries: the class joins a caller's transaction when there is one,
// and a query votes SetComplete before any work. An error that escapes leaves that vote standing,
// so the caller's activity still follows the votes (a query changes nothing).
#ifndef VELMORA_DICTINFO_METHOD_FRAMES_H_
#define VELMORA_DICTINFO_METHOD_FRAMES_H_

#include "frame/method_call.h"

namespace velmora::dictinfo {

inline constexpr host::TransactionAttribute kAttribute = host::TransactionAttribute::kSupported;

inline constexpr frame::MethodFrame kQuery{.attribute = kAttribute, .entry_vote = host::Vote::kComplete};

}  // namespace velmora::dictinfo

#endif  // VELMORA_DICTINFO_METHOD_FRAMES_H_
