#!/usr/bin/env bash
# The installation laid out into a user's folder and brought up to date:
# shipped files follow the build, the user's changed files stay.
#   layout_test.sh LAY_OUT_SCRIPT BUILT_INSTALLATION WORK_FOLDER
set -euo pipefail
lay_out=$1
built=$2
work=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
source_dir="$work/source"
root="$work/root"
cp -R "$built" "$source_dir"
help=SYSTEM/hyp.hyp
task=$(cd "$source_dir" && ls SYSTEM/task/*.id | head -n 1)
base=SYSTEM/DATA/prm.blc
[ -f "$source_dir/$help" ] && [ -f "$source_dir/$task" ] && [ -f "$source_dir/$base" ] || fail "the built installation lacks $help, a task or $base"

# First start: everything laid out as built.
"$lay_out" "$source_dir" "$root"
while IFS= read -r -d '' f; do
  cmp -s "$source_dir/$f" "$root/$f" || fail "first lay-out: $f differs from the build"
done < <(cd "$source_dir" && find . -type f -print0)

# The user changes a task; the help file is older than the new build's.
printf 'changed by the user' > "$root/$task"
printf 'an older help file' > "$root/$help"
# A new build: new help, new task and knowledge-base editions.
printf 'help of the new build' > "$source_dir/$help"
printf 'task of the new build' > "$source_dir/$task"
printf 'base of the new build' > "$source_dir/$base"

"$lay_out" "$source_dir" "$root"
[ "$(cat "$root/$help")" = 'help of the new build' ] || fail "the help file was not updated"
[ "$(cat "$root/$task")" = 'changed by the user' ] || fail "the user's task was overwritten"
[ "$(cat "$root/$base")" = 'base of the new build' ] || fail "the untouched knowledge base did not follow the build"

# A user file that no installation record knows (an older installation) is kept.
printf 'made before any record' > "$root/SYSTEM/DATA/cnc.txt"
rm "$root/.quartex-installed"
"$lay_out" "$source_dir" "$root"
[ "$(cat "$root/SYSTEM/DATA/cnc.txt")" = 'made before any record' ] || fail "an unrecorded user file was replaced"
[ "$(cat "$root/$task")" = 'changed by the user' ] || fail "the user's task was overwritten on the third start"

# Nothing half-written is left beside the files.
if find "$root" -name '.install.*' | grep -q .; then fail "temporary files were left"; fi
# A third start on an unchanged build changes nothing.
before=$(cd "$root" && find . -type f ! -name .quartex-installed -exec sha256sum {} + | sort)
"$lay_out" "$source_dir" "$root"
after=$(cd "$root" && find . -type f ! -name .quartex-installed -exec sha256sum {} + | sort)
[ "$before" = "$after" ] || fail "a start on an unchanged build changed files"
echo "installation lay-out: ok"
