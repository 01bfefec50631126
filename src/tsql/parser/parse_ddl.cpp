// CREATE TABLE, ALTER TABLE, DROP TABLE, CREATE INDEX and DROP INDEX.
#include "tsql/error.h"
#include "tsql/parser/parser_impl.h"

namespace velmora::tsql {

// Advance consumes the CREATE keyword, and its position stamps the statement. Any word other than
// TABLE goes to ParseCreateIndex, which accepts only optional UNIQUE and CLUSTERED or NONCLUSTERED
// before INDEX, so every other CREATE form fails there.
StatementPtr Parser::ParseCreate() {
  std::size_t position = Advance().position;
  if (!Peek().Is("table")) return ParseCreateIndex(position);
  auto create = std::make_unique<CreateTableStatement>(position);
  Expect("table");
  create->table = ParseObjectName();
  ExpectSymbol("(");
  do {
    ParseColumnOrConstraint(*create);
    // One comma may follow the last column or constraint, as the server allows.
  } while (AcceptSymbol(",") && !Peek().IsSymbol(")"));
  ExpectSymbol(")");
  // Storage clauses after the closing parenthesis are consumed and dropped, so none of them
  // reaches the statement.
  SkipFilegroupAndOptions();
  // A list holding only table constraints, such as CREATE TABLE t (PRIMARY KEY (a)), parses this
  // far but is rejected here, because a table needs at least one column.
  if (create->columns.empty()) Fail();
  return create;
}

void Parser::ParseColumnOrConstraint(CreateTableStatement& create) {
  // Table constraints are tried first because they begin with a fixed keyword. Anything else is
  // read as a column, whose trailing keyed constraints can still land in create.constraints.
  if (TryParseTableConstraint(create.constraints)) return;
  create.columns.push_back(ParseColumnDefinition(&create.constraints));
}

// Skips `ON [PRIMARY]`, `TEXTIMAGE_ON x` and `WITH (...)` options that only place storage.
void Parser::SkipFilegroupAndOptions() {
  while (true) {
    // ON and TEXTIMAGE_ON each take exactly one following token: a name, PRIMARY or DEFAULT. The
    // loop lets these clauses come in any order and any number of times.
    if (Accept("on") || Accept("textimage_on")) {
      if (!Peek().IsName() && !Peek().Is("primary") && !Peek().Is("default")) Fail();
      Advance();
    } else if (Peek().Is("with") && Peek(1).IsSymbol("(")) {
      Advance();
      Advance();
      // After WITH and "(" are consumed, depth counts open parentheses so nested lists are skipped
      // whole. For "( a ( b ) )" depth runs 1, 2, 1, 0, and the loop stops just after the last
      // ")".
      int depth = 1;
      while (depth > 0) {
        // Running out of tokens inside the option list is rejected, so the loop cannot spin on the
        // end token.
        if (AtEnd()) Fail();
        if (Peek().IsSymbol("(")) ++depth;
        if (Peek().IsSymbol(")")) --depth;
        Advance();
      }
    } else {
      return;
    }
  }
}

bool Parser::TryParseTableConstraint(std::vector<TableConstraint>& out) {
  std::size_t position = Peek().position;
  std::string name;
  // CONSTRAINT name commits this item to being a constraint. It also allows DEFAULT ... FOR col,
  // which the bare keyword list below does not include.
  if (Peek().Is("constraint")) {
    Advance();
    name = ExpectName();
  } else if (!Peek().Is("primary") && !Peek().Is("unique") && !Peek().Is("foreign") &&
             !Peek().Is("check")) {
    // Returns false with nothing consumed, so the caller can read the same token as the start of a
    // column.
    return false;
  }
  out.push_back(ParseConstraintBody(std::move(name), position));
  return true;
}

// Shared by table constraints, ALTER TABLE ADD and inline column constraints. `name` is empty when
// no CONSTRAINT clause was written.
TableConstraint Parser::ParseConstraintBody(std::string name, std::size_t position) {
  TableConstraint constraint;
  constraint.name = std::move(name);
  constraint.position = position;
  if (Accept("primary") || Accept("unique")) {
    // Accept has already consumed the keyword, so the previous token shows which of the two
    // matched.
    bool primary = tokens_[index_ - 1].Is("primary");
    if (primary) Expect("key");
    constraint.kind = primary ? ConstraintKind::kPrimaryKey : ConstraintKind::kUnique;
    // The clustering choice is optional and is not stored.
    if (!Accept("clustered")) Accept("nonclustered");
    // Without a list, columns stays empty. ParseColumnDefinition then fills in its own column.
    if (Peek().IsSymbol("(")) constraint.columns = ParseColumnList();  // else on its column
    SkipFilegroupAndOptions();
  } else if (Accept("foreign")) {
    Expect("key");
    constraint.kind = ConstraintKind::kForeignKey;
    constraint.columns = ParseColumnList();
    Expect("references");
    constraint.references.table = ParseObjectName();
    // The referenced column list is optional and stays empty when omitted.
    if (Peek().IsSymbol("(")) constraint.references.columns = ParseColumnList();
    // Checking Peek(1) keeps an ON that starts a filegroup clause from being taken as a
    // referential action. Only NO ACTION and CASCADE are accepted, and neither is recorded.
    while (Peek().Is("on") && (Peek(1).Is("delete") || Peek(1).Is("update"))) {
      Advance();
      Advance();
      if (Accept("no")) {
        Expect("action");
      } else if (!Accept("cascade")) {
        Fail();
      }
    }
  } else if (Accept("check")) {
    constraint.kind = ConstraintKind::kCheck;
    ExpectSymbol("(");
    // The expression's own source text, without the surrounding parentheses, is kept beside the
    // parsed tree.
    std::size_t start = Peek().position;
    constraint.expression = ParseExpression();
    constraint.expression_text = SourceSince(start);
    ExpectSymbol(")");
  } else if (Accept("default")) {
    constraint.kind = ConstraintKind::kDefault;
    std::size_t start = Peek().position;
    constraint.expression = ParseExpression();
    constraint.expression_text = SourceSince(start);
    Expect("for");
    constraint.default_column = ExpectName();
  } else {
    Fail();
  }
  return constraint;
}

// Needs at least one name. A per-column ASC or DESC is accepted and dropped.
std::vector<std::string> Parser::ParseColumnList() {
  ExpectSymbol("(");
  std::vector<std::string> columns;
  do {
    columns.push_back(ExpectName());
    if (!Accept("asc")) Accept("desc");
  } while (AcceptSymbol(","));
  ExpectSymbol(")");
  return columns;
}

// A column and the constraints written after it. A constraint with its own column list (a
// table constraint written without a comma) goes to `table_constraints`.
ColumnDefinition Parser::ParseColumnDefinition(std::vector<TableConstraint>* table_constraints) {
  ColumnDefinition column;
  // A column must start with a name followed by a type.
  column.position = Peek().position;
  column.name = ExpectName();
  column.type = ParseType();
  // Column options are consumed in any order until a token that is not one. That token is left for
  // the caller, such as "," or ")".
  while (true) {
    std::size_t position = Peek().position;
    if (Accept("collate")) {
      // The collation name is read and discarded.
      ExpectName();
    } else if (Accept("identity")) {
      column.identity = true;
      // IDENTITY(seed, increment) is parsed but both values are dropped; only the flag is kept.
      if (AcceptSymbol("(")) {
        ParseExpression();
        ExpectSymbol(",");
        ParseExpression();
        ExpectSymbol(")");
      }
    } else if (Accept("null")) {
      // The last NULL or NOT NULL wins. When neither appears, nullable keeps its default.
      column.nullable = true;
    } else if (Peek().Is("not") && Peek(1).Is("null")) {
      Advance();
      Advance();
      column.nullable = false;
    } else if (Accept("rowguidcol")) {
    } else {
      // A CONSTRAINT name binds to the next DEFAULT, REFERENCES, PRIMARY KEY, UNIQUE or CHECK. If
      // none of these follows, the name is rejected further down.
      std::string name;
      if (Accept("constraint")) name = ExpectName();
      if (Accept("default")) {
        column.default_name = name;
        std::size_t start = Peek().position;
        column.default_value = ParseExpression();
        column.default_text = SourceSince(start);
        continue;
      }
      // An inline REFERENCES becomes a foreign key on this column alone. No ON DELETE or ON UPDATE
      // actions are read after it.
      if (Peek().Is("references")) {
        Advance();
        TableConstraint fk;
        fk.name = name;
        fk.kind = ConstraintKind::kForeignKey;
        fk.position = position;
        fk.columns = {column.name};
        fk.references.table = ParseObjectName();
        if (Peek().IsSymbol("(")) fk.references.columns = ParseColumnList();
        column.constraints.push_back(std::move(fk));
        continue;
      }
      bool keyed = Peek().Is("primary") || Peek().Is("unique");
      // Lookahead finds whether a column list follows the key words. For "PRIMARY KEY CLUSTERED
      // (a, b)", ahead starts at 2, moves to 3 past CLUSTERED, and Peek(3) is "(". For "UNIQUE
      // (x)", ahead is 1.
      std::size_t ahead = Peek().Is("primary") ? 2 : 1;
      if (keyed && (Peek(ahead).Is("clustered") || Peek(ahead).Is("nonclustered"))) ++ahead;
      // In the ALTER TABLE paths table_constraints is null, so there such a keyed constraint stays
      // on the column with its own list.
      if (keyed && Peek(ahead).IsSymbol("(") && table_constraints) {
        table_constraints->push_back(ParseConstraintBody(name, position));
        continue;
      }
      if (keyed || Peek().Is("check")) {
        TableConstraint inline_constraint = ParseConstraintBody(name, position);
        // A constraint written without a column list, including every CHECK, is bound to this
        // column.
        if (inline_constraint.columns.empty()) inline_constraint.columns = {column.name};
        inline_constraint.on_column = true;
        column.constraints.push_back(std::move(inline_constraint));
        continue;
      }
      if (!name.empty()) Fail();
      return column;
    }
  }
}

// Advance consumes ALTER, and its position stamps the statement.
StatementPtr Parser::ParseAlter() {
  auto alter = std::make_unique<AlterTableStatement>(Advance().position);
  Expect("table");
  alter->table = ParseObjectName();
  if (Accept("with")) {
    // After WITH, exactly one of with_check and with_nocheck is true. Without WITH, both keep
    // their defaults.
    alter->with_check = Peek().Is("check");
    alter->with_nocheck = !alter->with_check;
    if (!Accept("check")) Expect("nocheck");
  }
  if (Accept("add")) {
    // The first item decides the action for the whole comma list: every item is then read as a
    // constraint, or every item as a column.
    if (Peek().Is("constraint") || Peek().Is("primary") || Peek().Is("unique") ||
        Peek().Is("foreign") || Peek().Is("check")) {
      alter->action = AlterAction::kAddConstraint;
      do {
        std::size_t position = Peek().position;
        std::string name;
        if (Accept("constraint")) name = ExpectName();
        alter->constraints.push_back(ParseConstraintBody(std::move(name), position));
      } while (AcceptSymbol(","));
    } else {
      alter->action = AlterAction::kAddColumns;
      do {
        // Passing nullptr keeps keyed constraints that have their own column list on the column
        // itself.
        alter->columns.push_back(ParseColumnDefinition(nullptr));
      } while (AcceptSymbol(","));
    }
  } else if (Accept("alter")) {
    Expect("column");
    alter->action = AlterAction::kAlterColumn;
    // ALTER COLUMN reads a full column definition, so a type is required.
    alter->columns.push_back(ParseColumnDefinition(nullptr));
  } else if (Accept("drop")) {
    if (Accept("constraint")) {
      alter->action = AlterAction::kDropConstraint;
    } else {
      // The COLUMN keyword is optional. Dropped names are single-part names.
      Accept("column");
      alter->action = AlterAction::kDropColumns;
    }
    do {
      alter->names.push_back(ExpectName());
    } while (AcceptSymbol(","));
  } else if (Accept("check") || Accept("nocheck")) {
    // This uses the same previous-token check as ParseConstraintBody to tell CHECK from NOCHECK.
    alter->action = tokens_[index_ - 1].Is("check") ? AlterAction::kCheckConstraint
                                                    : AlterAction::kNoCheckConstraint;
    Expect("constraint");
    // ALL sets the flag and leaves names empty.
    if (Accept("all")) {
      alter->all = true;
    } else {
      do {
        alter->names.push_back(ExpectName());
      } while (AcceptSymbol(","));
    }
  } else {
    Fail();
  }
  return alter;
}

// `position` is the CREATE token's position, passed in from ParseCreate.
StatementPtr Parser::ParseCreateIndex(std::size_t position) {
  auto create = std::make_unique<CreateIndexStatement>(position);
  create->unique = Accept("unique");
  if (!Accept("clustered")) Accept("nonclustered");
  Expect("index");
  create->name = ExpectName();
  Expect("on");
  create->table = ParseObjectName();
  ExpectSymbol("(");
  do {
    IndexKey key;
    key.position = Peek().position;
    key.column = ExpectName();
    // Only DESC is recorded; an ASC key is stored as not descending.
    key.descending = Accept("desc");
    if (!key.descending) Accept("asc");
    create->keys.push_back(std::move(key));
  } while (AcceptSymbol(","));
  ExpectSymbol(")");
  SkipFilegroupAndOptions();
  return create;
}

// `index ON table`, or `table.index` where the last part names the index.
DropIndexTarget Parser::ParseDropIndexTarget() {
  ObjectName name = ParseObjectName();
  DropIndexTarget target;
  // In "ix ON dbo.t" the index is the last part of the first name. Any qualifiers written on the
  // index are dropped.
  if (Accept("on")) {
    target.index = name.object;
    target.table = ParseObjectName();
    return target;
  }
  // Without ON the name needs at least two parts, and each part shifts one place. "t.ix" gives
  // index ix on table t. "db.dbo.t.ix" gives table t with owner dbo in database db.
  if (name.owner.empty()) Fail();
  target.index = name.object;
  target.table.object = name.owner;
  target.table.owner = name.database;
  target.table.database = name.server;
  target.table.position = name.position;
  return target;
}

StatementPtr Parser::ParseDropIndex(std::size_t position) {
  auto drop = std::make_unique<DropIndexStatement>(position);
  do {
    drop->targets.push_back(ParseDropIndexTarget());
  } while (AcceptSymbol(","));
  return drop;
}

StatementPtr Parser::ParseDrop() {
  std::size_t position = Advance().position;
  // INDEX is checked before TABLE is required, so every other DROP form fails at Expect.
  if (Accept("index")) return ParseDropIndex(position);
  auto drop = std::make_unique<DropTableStatement>(position);
  Expect("table");
  do {
    drop->tables.push_back(ParseObjectName());
  } while (AcceptSymbol(","));
  return drop;
}

}  // namespace velmora::tsql
