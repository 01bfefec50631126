// Binding of built-in function calls: arity, argument conversions and result types, by the
// function's registry entry.
#include "tsql/binder/binder.h"
#include "tsql/binder/function_registry.h"
#include "tsql/error.h"
#include "tsql/parser/token.h"

namespace velmora::tsql {
namespace {

// Builds the nvarchar type used for text conversions and name results, with `length` copied as
// given.
SqlType Text(int length = -1) {
  SqlType type = SqlType::Of(TypeId::kNVarChar);
  type.length = length;
  return type;
}

// A GUID, number or date argument is written as text first, as the server converts it.
void WriteAsText(ExprPtr& arg, std::size_t position) {
  // Text arguments are left as they are. Any other argument is replaced in place by an explicit
  // Cast to nvarchar, and the cast's type is set directly so later steps here read it as text.
  if (IsText(arg->type.id)) return;
  auto cast = std::make_unique<Cast>(std::move(arg), Text(), ConversionMode::kExplicit, position);
  cast->type = Text();
  arg = std::move(cast);
}

}  // namespace

void Binder::BindFunction(Function& call, Scope& scope) {
  // Lower-cased before the lookup because FindFunction matches registry names exactly; the lowered
  // name is also stored back on the call once the checks pass.
  std::string name = ToLowerAscii(call.name);
  const FunctionInfo* info = FindFunction(name);
  if (!info) {
    throw Error(195, "'" + call.name + "' is not a recognized built-in function name.", call.position);
  }
  // A `*` counts as one argument, so COUNT(*) passes a one-argument check. An entry that accepts
  // `*` still refuses a call with neither arguments nor `*`: COUNT() fails although its min_args
  // is 0.
  int count = static_cast<int>(call.args.size()) + (call.star ? 1 : 0);
  if (count < info->min_args || count > info->max_args || (call.star && !info->star) ||
      (info->star && count == 0)) {
    throw Error(174, "The " + name + " function requires " + std::to_string(info->min_args) +
                         " argument(s).", call.position);
  }
  call.name = name;
  call.info = info;
  // Arguments are bound first so their types are known to the text conversion and to the result
  // rules below.
  for (ExprPtr& arg : call.args) BindExpr(arg, scope);
  if (info->text_arguments != TextArguments::kNone) {
    // kAll converts every argument and any other setting only the first, e.g. REPLACE converts all
    // three arguments and LEN its only one.
    std::size_t last = info->text_arguments == TextArguments::kAll ? call.args.size() : 1;
    for (std::size_t i = 0; i < last; ++i) WriteAsText(call.args[i], call.position);
  }
  switch (info->result) {
    case ResultRule::kFirstKnown:
      // The first argument's type unless it is unknown, then the second's. This reads args[1], so
      // it relies on the entry taking exactly two arguments.
      call.type = call.args[0]->type.id == TypeId::kUnknown ? call.args[1]->type : call.args[0]->type;
      CastTo(call.args[1], call.type, false);
      for (ExprPtr& arg : call.args) BringTo(arg, call.type);
      break;
    case ResultRule::kHighestPrecedence:
      call.type = call.args[0]->type;
      for (const ExprPtr& arg : call.args) {
        // The highest-precedence type wins. An unknown current type is always replaced, so a
        // leading unknown argument gives way to the first argument that follows it.
        if (call.type.id == TypeId::kUnknown || TypePrecedence(arg->type.id) > TypePrecedence(call.type.id)) {
          call.type = arg->type;
        }
      }
      for (ExprPtr& arg : call.args) {
        CastTo(arg, call.type, false);
        BringTo(arg, call.type);
      }
      break;
    case ResultRule::kArgument: call.type = call.args[0]->type; break;
    case ResultRule::kSum: {
      TypeId id = call.args[0]->type.id;
      // Tinyint, smallint and bit inputs sum as int; every other type sums in its own type.
      bool small = id == TypeId::kTinyInt || id == TypeId::kSmallInt || id == TypeId::kBit;
      call.type = small ? SqlType::Of(TypeId::kInt) : call.args[0]->type;
      break;
    }
    case ResultRule::kInt: call.type = SqlType::Of(TypeId::kInt); break;
    case ResultRule::kDateTime: call.type = SqlType::Of(TypeId::kDateTime); break;
    case ResultRule::kUniqueIdentifier: call.type = SqlType::Of(TypeId::kUniqueIdentifier); break;
    case ResultRule::kName: call.type = Text(128); break;
  }
  // Equality collation applies only when the first argument is text. COUNT(*) has no arguments,
  // hence the emptiness test. Ordering functions take the collation that orders their first
  // argument's type.
  if (info->compares == Comparing::kEquality && !call.args.empty() && IsText(call.args[0]->type.id)) {
    call.collation = CollationKind::kText;
  } else if (info->compares == Comparing::kOrdering) {
    call.collation = OrderingCollation(call.args[0]->type);
  }
}

}  // namespace velmora::tsql
