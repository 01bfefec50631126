#!/usr/bin/env bash
# A short tour of the velmora command on a fresh embedded database: the dictionary's table
# categories, the tables of the personnel category, the fields of one table, the rows of a code
# table and the columns no dictionary field describes, each in English and Chinese; then a user
# table is created, given a field and deleted again, with its physical table kept in step.
# Tables are asked for explicitly so that the tour reads the same without a terminal.
set -euo pipefail
velmora=${1:-build/velmora}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/hr.db"

work_history_table='{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}'
education_code_table='{64948A0A-93B3-46F2-B4C3-CCB82B91E2FC}'

call() {  # call LANG METHOD ARG...
  local lang=$1 method=$2
  shift 2
  "$velmora" call "Velmora.DictInfo.$method" --db "$db" --lang "$lang" --table "$@"
}

echo "== Creating a demonstration database in $db"
"$velmora" init "$db" --demo

# The personnel category is looked up by its name in the call's language.
declare -A personnel_category=([EN]='Personnel Information Tables' [CHS]='人事信息表')

for lang in EN CHS; do
  echo
  echo "== [$lang] The table categories"
  call "$lang" GetTableCategories @dsn
  echo "== [$lang] The tables of the personnel category"
  call "$lang" GetTableInfoList @dsn "{\"Key\": \"${personnel_category[$lang]}\"}"
  echo "== [$lang] The fields of the work history table"
  call "$lang" GetFieldInfoList @dsn "{\"Key\": \"$work_history_table\"}"
  echo "== [$lang] The rows of the education level code table"
  call "$lang" GetTableDataList @dsn "$education_code_table" -100
  echo "== [$lang] Physical columns that no dictionary field describes"
  call "$lang" GetLostDataTable @dsn
done

update() {  # update METHOD ARG...: a maintenance call in English by user 1, printed as JSON
  local method=$1
  shift
  "$velmora" call "Velmora.DictUpdate.$method" --db "$db" --lang EN --user 1 --json "$@"
}
sql() { "$velmora" sql "$db" --table; }

echo
echo "== Creating the personnel table \"Training\": dictionary rows and physical table in one transaction"
created=$(update CreateNewTable @dsn '{"TableName": "培训记录", "TableName_EN": "Training", "TableName_CHT": "培訓記錄",
  "TableInfo": "Courses taken", "Key": "Personnel Information Tables", "OperatorIP": "10.0.0.7", "OperatorHost": "demo"}')
echo "$created"
training=$(sed -n 's/.*"TableID":"\({[^}]*}\)".*/\1/p' <<<"$created")
echo "== Adding the field \"Course\" to it"
update SaveFieldEdit @dsn "{\"EditType\": 1, \"TableID\": \"$training\", \"FieldName\": \"培训课程\",
  \"FieldName_CHT\": \"培訓課程\", \"FieldName_EN\": \"Course\", \"DataType\": 200, \"DataTypeName\": \"nvarchar\",
  \"DataLength\": 60, \"DataWeiSu\": 0, \"AllowNull\": 1, \"InputTypeName\": \"TextBox\", \"FieldInfo\": \"Course\",
  \"Sequence\": 3, \"Key\": \"Personnel Information Tables\", \"OperatorIP\": \"10.0.0.7\", \"OperatorHost\": \"demo\"}"
echo "== [EN] The fields of the new table"
call EN GetFieldInfoList @dsn "{\"Key\": \"$training\"}"
echo "== Its physical columns and who created it"
sql <<SQL
select t.sys_table_name, c.name as column_name, c.length
  from HRMS_Tables t inner join sysobjects o on o.name = t.sys_table_name
  inner join syscolumns c on c.id = o.id
 where t.ID = '$training' order by c.colid
select Name_EN, FOperatorIP, FOperatorHost from HRMS_Tables where ID = '$training'
SQL
physical=$("$velmora" sql "$db" --json <<<"select sys_table_name from HRMS_Tables where ID = '$training'" |
  sed -n 's/.*"rows":\[\["\([A-Za-z0-9_]*\)"\]\].*/\1/p')
echo "== Deleting the table again: rows, memberships and physical table $physical go together"
update DeleteTableInfo @dsn "$training" "Personnel Information Tables"
sql <<SQL
select count(*) as tables_left from HRMS_Tables where ID = '$training'
select count(*) as fields_left from HRMS_Fields where TableID = '$training'
select count(*) as physical_tables_left from sysobjects where name = '$physical'
SQL

echo
echo "== The methods of Velmora.DictInfo"
"$velmora" methods Velmora.DictInfo --table >"$work/methods.txt"
head -n 12 "$work/methods.txt"
echo "   ..."

registry="$work/registry.json"
echo "== Registering the classes in a scratch registry file, then removing them"
"$velmora" register --registry "$registry"
"$velmora" unregister --registry "$registry"
