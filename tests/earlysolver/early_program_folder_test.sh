#!/usr/bin/env bash
# The program folder of a suite run with the earlier solver: the solver's
# name leads to the earlier build, every other program to the built one,
# and the server is a file of its own. The solver run through the folder
# writes what the earlier build writes, not what the solver writes.
#   early_program_folder_test.sh SOURCE_DIR BIN PC_RUN INSTALL TASK
set -euo pipefail
source_dir=$1 bin=$(readlink -f "$2") pc_run=$3 install=$4 task=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

source "$source_dir/earlysolver/program_folder.sh"
early_program_folder "$bin" "$work/programs"
# Made afresh: a second call over the first leaves the same folder.
early_program_folder "$bin" "$work/programs"

[ "$(readlink -f "$work/programs/solver")" = "$bin/earlysol" ] || fail "solver does not lead to earlysol"
[ ! -L "$work/programs/server" ] || fail "the server is a link"
cmp -s "$work/programs/server" "$bin/server" || fail "the server differs from the built one"
for p in "$bin"/*; do
  name=$(basename "$p")
  case "$name" in solver|server) continue ;; esac
  [ "$(readlink -f "$work/programs/$name")" = "$p" ] || fail "$name does not lead to the built one"
done

printf 'wait end\n' > "$work/script.txt"
# Runs PROGRAM found in FOLDER on a fresh drive; leaves its b2.tmp in OUT.
solve() {
  local program=$1 folder=$2 out=$3
  mkdir -p "$work/$out"
  cp -R "$install/." "$work/$out/drive"
  cp "$task" "$work/$out/drive/SYSTEM/b1.tmp"
  "$pc_run" --run "$work/$out/run" --drive "$work/$out/drive" --programs "$folder" --cd 'C:\SYSTEM' \
    --time '2026-01-02 10:20:30' --script "$work/script.txt" "$program" 2>"$work/$out/stderr.txt" ||
    fail "$program from $folder ended with $? ($(cat "$work/$out/stderr.txt"))"
}
solve solver "$work/programs" through_folder
solve earlysol "$bin" early
solve solver "$bin" reference
cmp -s "$work/through_folder/drive/SYSTEM/b2.tmp" "$work/early/drive/SYSTEM/b2.tmp" ||
  fail "the solver of the folder did not write what the earlier build writes"
! cmp -s "$work/through_folder/drive/SYSTEM/b2.tmp" "$work/reference/drive/SYSTEM/b2.tmp" ||
  fail "the solver of the folder wrote what the solver writes"
echo "early program folder: ok"
