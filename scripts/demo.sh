#!/usr/bin/env bash
# A short tour of the velmora command on a fresh embedded database.
set -euo pipefail
velmora=${1:-build/velmora}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== velmora methods"
"$velmora" methods --table
