# A program folder in which the suite runs with the earlier build in the
# solver's place: a link to every program of the folder BIN, the solver's
# name leading to the earlier build (earlysol), and the server as a file of
# its own, since the server finds the programs beside its own file and a
# link would lead it back to BIN. Made afresh on every call.
#   early_program_folder BIN FOLDER
early_program_folder() {
  local bin folder p
  bin=$(readlink -f "$1")
  folder=$2
  [ -x "$bin/earlysol" ] || { echo "quartex: $bin/earlysol is missing" >&2; return 1; }
  [ -x "$bin/server" ] || { echo "quartex: $bin/server is missing" >&2; return 1; }
  rm -rf "$folder"
  mkdir -p "$folder"
  for p in "$bin"/*; do
    [ -f "$p" ] && [ -x "$p" ] && ln -s "$p" "$folder/$(basename "$p")"
  done
  rm -f "$folder/solver" "$folder/server"
  ln -s "$bin/earlysol" "$folder/solver"
  ln "$bin/server" "$folder/server" 2>/dev/null || cp "$bin/server" "$folder/server"
}
