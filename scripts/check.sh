#!/usr/bin/env bash
# Checks that keep the tree clean: clang-tidy (.clang-tidy) over the sources of the debug build and
# clang-format (.clang-format) over every C++ source and header. scripts/test.sh runs both after
# the debug build; see usage() for running one alone.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'EOF'
Usage: scripts/check.sh [tidy|format] [--all] [--no-cache] [-j N] [FILE...]

  tidy        clang-tidy, warnings as errors, over the sources in build/debug/compile_commands.json
              (configure and build the debug preset first): src/, tools/ and fuzz/; with --all also
              tests/ and bench/. A header given as FILE checks the sources that include it. A source
              that passed is not checked again until it, a project header it includes, its compile
              command, .clang-tidy, clang-tidy's version or the Debian package version of a system
              header it includes changes (build/debug/tidy-cache, and the committed list
              tools/tidy-passed.txt, which every run rewrites: commit it with the code it passed;
              --no-cache checks everything).
  format      clang-format --dry-run --Werror over every C++ source and header of the tree (or the
              C++ FILEs given; others are skipped); lists the files that differ. Fix one with:
              clang-format -i FILE
  (neither)   both, tidy first.
  -j N        parallel clang-tidy runs (default: the number of cores).
EOF
}

what=all
all=0
cache=()
jobs=$(nproc)
files=()
while [ $# -gt 0 ]; do
  case $1 in
    tidy | format) what=$1 ;;
    --all) all=1 ;;
    --no-cache) cache=(--no-cache) ;;
    -j) jobs=${2:?-j needs a number}; shift ;;
    -j*) jobs=${1#-j} ;;
    -h | --help) usage; exit 0 ;;
    -*) echo "check.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
    *) files+=("$1") ;;
  esac
  shift
done

run_tidy() {
  local dirs="src tools fuzz"
  [ "$all" -eq 1 ] && dirs="$dirs tests bench"
  python3 scripts/tidy.py --root . --build build/debug --dirs "$dirs" --jobs "$jobs" "${cache[@]}" \
    ${files[@]+"${files[@]}"}
}

# Every C++ file of the tree: tracked ones and new ones git does not ignore.
cxx_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- \
      '*.cpp' '*.cc' '*.cxx' '*.h' '*.hpp' '*.hh' '*.inl' |
      while IFS= read -r -d '' f; do [ -f "$f" ] && printf '%s\0' "$f"; done
  else
    find src tools tests bench fuzz -type f \
      \( -name '*.cpp' -o -name '*.cc' -o -name '*.cxx' -o -name '*.h' -o -name '*.hpp' -o -name '*.hh' \
      -o -name '*.inl' \) -print0
  fi
}

run_format() {
  list=$(mktemp)
  trap 'rm -f "$list"' EXIT
  if [ ${#files[@]} -gt 0 ]; then
    local f
    for f in "${files[@]}"; do
      case $f in
        *.cpp | *.cc | *.cxx | *.h | *.hpp | *.hh | *.inl) printf '%s\0' "$f" ;;
      esac
    done >"$list"
  else
    cxx_files >"$list"
  fi
  local total output code flagged
  total=$(tr -cd '\0' <"$list" | wc -c)
  output=$(xargs -0 -r clang-format-14 --dry-run --Werror <"$list" 2>&1) && code=0 || code=$?
  # clang-format names a file that differs in each of its messages; one line per file is enough.
  flagged=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$output" | sort -u)
  if [ "$code" -ne 0 ] && [ -z "$flagged" ]; then
    echo "$output"
    echo "format: clang-format failed (exit code $code)"
    return 1
  fi
  if [ -n "$flagged" ]; then
    echo "$flagged" | sed 's/^/needs clang-format: /'
    echo "format: $(echo "$flagged" | wc -l) of $total files differ from .clang-format (clang-format -i FILE)"
    return 1
  fi
  echo "format: all $total C++ files match .clang-format"
}

status=0
case $what in
  tidy) run_tidy || status=1 ;;
  format) run_format || status=1 ;;
  all)
    run_tidy || status=1
    run_format || status=1
    ;;
esac
exit $status
