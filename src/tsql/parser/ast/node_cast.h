// Checked downcasts of syntax-tree nodes. Each node type names the kind it holds (kKind), or,
// when one type holds several kinds, says which (HoldsKind). Taking a node for a type of
// another kind is a fault of the engine: it ends the statement with an internal error at the
// cast instead of reading the node's memory as the wrong type.
#ifndef VELMORA_TSQL_PARSER_AST_NODE_CAST_H_
#define VELMORA_TSQL_PARSER_AST_NODE_CAST_H_

#include <type_traits>

namespace velmora::tsql {

// Throws the internal error for a node of kind `kind` taken for another kind.
[[noreturn]] void ThrowWrongNodeKind(int kind);

template <typename T, typename Kind>
constexpr bool NodeHoldsKind(Kind kind) {
  if constexpr (requires { T::HoldsKind(kind); }) {
    return T::HoldsKind(kind);
  } else {
    return kind == T::kKind;
  }
}

// `node` as a T, checked against its kind.
template <typename T, typename Node>
T& NodeCast(Node& node) {
  if (!NodeHoldsKind<std::remove_const_t<T>>(node.kind)) ThrowWrongNodeKind(static_cast<int>(node.kind));
  return static_cast<T&>(node);
}

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_PARSER_AST_NODE_CAST_H_
