#!/usr/bin/env bash
# A short tour of the velmora command on a fresh embedded database: the dictionary's table
# categories, the tables of the personnel category, the fields of one table, the rows of a code
# table and the columns no dictionary field describes, each in English and Chinese. Tables are
# asked for explicitly so that the tour reads the same without a terminal.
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

echo
echo "== The methods of Velmora.DictInfo"
"$velmora" methods Velmora.DictInfo --table >"$work/methods.txt"
head -n 12 "$work/methods.txt"
echo "   ..."

registry="$work/registry.json"
echo "== Registering the classes in a scratch registry file, then removing them"
"$velmora" register --registry "$registry"
"$velmora" unregister --registry "$registry"
