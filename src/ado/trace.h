// The statement trace: when the environment variable VELMORA_TRACE names a file, every statement
// and stored-procedure call sent to a database is appended to it as one JSON line, with every
// password replaced by "***".
#ifndef VELMORA_ADO_TRACE_H_
#define VELMORA_ADO_TRACE_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "velmora/variant.h"

namespace velmora::ado {

inline constexpr const char* kTraceVariable = "VELMORA_TRACE";

// A new number for a connection, unique in this process, counted from 1.
int32_t NextConnectionNumber();

// {"conn": K, "sql": "..."}
void TraceStatement(int32_t connection, std::string_view sql);
// {"conn": K, "proc": "...", "params": [...]}; Null parameters are written as null.
void TraceProcedure(int32_t connection, std::string_view name, const std::vector<Variant>& params);

}  // namespace velmora::ado

#endif  // VELMORA_ADO_TRACE_H_
