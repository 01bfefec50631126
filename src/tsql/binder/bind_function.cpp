// Binding of built-in function calls: argument conversions and result types.
#include <array>

#include "tsql/binder/binder.h"
#include "tsql/error.h"
#include "tsql/parser/token.h"

namespace velmora::tsql {
namespace {

struct FunctionShape {
  std::string_view name;
  int min_args;
  int max_args;
};

constexpr std::array kFunctions = {
    FunctionShape{"isnull", 2, 2},    FunctionShape{"coalesce", 2, 64},
    FunctionShape{"nullif", 2, 2},    FunctionShape{"count", 0, 1},
    FunctionShape{"sum", 1, 1},       FunctionShape{"avg", 1, 1},
    FunctionShape{"max", 1, 1},       FunctionShape{"min", 1, 1},
    FunctionShape{"len", 1, 1},       FunctionShape{"lower", 1, 1},
    FunctionShape{"upper", 1, 1},     FunctionShape{"ltrim", 1, 1},
    FunctionShape{"rtrim", 1, 1},     FunctionShape{"replace", 3, 3},
    FunctionShape{"substring", 3, 3}, FunctionShape{"left", 2, 2},
    FunctionShape{"right", 2, 2},     FunctionShape{"charindex", 2, 2},
    FunctionShape{"getdate", 0, 0},   FunctionShape{"newid", 0, 0},
    FunctionShape{"object_name", 1, 1}, FunctionShape{"object_id", 1, 1},
    FunctionShape{"abs", 1, 1},       FunctionShape{"round", 2, 2},
    FunctionShape{"year", 1, 1},      FunctionShape{"month", 1, 1},
    FunctionShape{"day", 1, 1},       FunctionShape{"datalength", 1, 1},
};

SqlType Text(int length = -1) {
  SqlType type = SqlType::Of(TypeId::kNVarChar);
  type.length = length;
  return type;
}

}  // namespace

void Binder::BindFunction(Function& call, Scope& scope) {
  std::string name = ToLowerAscii(call.name);
  const FunctionShape* shape = nullptr;
  for (const FunctionShape& candidate : kFunctions) {
    if (candidate.name == name) shape = &candidate;
  }
  if (!shape) {
    throw Error(195, "'" + call.name + "' is not a recognized built-in function name.", call.position);
  }
  int count = static_cast<int>(call.args.size()) + (call.star ? 1 : 0);
  if (count < shape->min_args || count > shape->max_args || (call.star && name != "count") ||
      (name == "count" && count == 0)) {
    throw Error(174, "The " + name + " function requires " + std::to_string(shape->min_args) +
                         " argument(s).", call.position);
  }
  call.name = name;
  for (ExprPtr& arg : call.args) BindExpr(arg, scope);
  auto text_arg = [&](std::size_t i) {
    if (!IsText(call.args[i]->type.id)) {
      // A GUID, number or date is written as text first, as the server converts it.
      auto cast = std::make_unique<Cast>(std::move(call.args[i]), Text(), ConversionMode::kExplicit,
                                         call.position);
      cast->type = Text();
      call.args[i] = std::move(cast);
    }
  };
  if (name == "isnull" || name == "nullif") {
    call.type = call.args[0]->type.id == TypeId::kUnknown ? call.args[1]->type : call.args[0]->type;
    CastTo(call.args[1], call.type, false);
  } else if (name == "coalesce") {
    call.type = call.args[0]->type;
    for (const ExprPtr& arg : call.args) {
      if (call.type.id == TypeId::kUnknown || TypePrecedence(arg->type.id) > TypePrecedence(call.type.id)) {
        call.type = arg->type;
      }
    }
    for (ExprPtr& arg : call.args) CastTo(arg, call.type, false);
  } else if (name == "count" || name == "len" || name == "charindex" || name == "year" ||
             name == "month" || name == "day" || name == "datalength") {
    call.type = SqlType::Of(TypeId::kInt);
    if (name == "len") text_arg(0);
  } else if (name == "sum" || name == "avg" || name == "max" || name == "min" || name == "abs" ||
             name == "round") {
    call.type = call.args[0]->type;
    if (name == "sum" && (call.type.id == TypeId::kTinyInt || call.type.id == TypeId::kSmallInt ||
                          call.type.id == TypeId::kBit)) {
      call.type = SqlType::Of(TypeId::kInt);
    }
  } else if (name == "lower" || name == "upper" || name == "ltrim" || name == "rtrim" ||
             name == "replace" || name == "substring" || name == "left" || name == "right") {
    text_arg(0);
    if (name == "replace") {
      text_arg(1);
      text_arg(2);
    }
    call.type = call.args[0]->type;
  } else if (name == "getdate") {
    call.type = SqlType::Of(TypeId::kDateTime);
  } else if (name == "newid") {
    call.type = SqlType::Of(TypeId::kUniqueIdentifier);
  } else if (name == "object_name") {
    call.type = Text(128);
  } else if (name == "object_id") {
    call.type = SqlType::Of(TypeId::kInt);
  }
}

}  // namespace velmora::tsql
