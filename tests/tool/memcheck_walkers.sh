#!/usr/bin/env bash
# zarion-trace's two- and four-lane walkers, every arithmetic, under
# valgrind's memcheck on scenes of 1 to 9 lines: no read of memory that was
# never written, none outside what was allocated, and the lines the plain
# walk's. Valgrind runs no AVX-512, and the eight-lane walkers are built from
# the same source.
# Usage: memcheck_walkers.sh ZARION-TRACE
set -euo pipefail
trace=$1
command -v valgrind >/dev/null || { echo "valgrind is missing: scripts/setup installs it"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export XDG_CACHE_HOME=$dir/cache

status=0
for n in 1 2 3 4 5 6 7 8 9; do
  # n charges of alternating sign in rows, far enough apart that the lines
  # walk a while and end at different steps.
  scene=$dir/scene-$n.txt
  for ((i = 0; i < n; i++)); do
    echo "$((1000 + 1100 * (i % 5))) $((1000 + 1500 * (i / 5))) $((i % 2 ? -7 : 9))"
  done >"$scene"
  echo "density 1" >>"$scene"
  ZARION_KERNEL=plain "$trace" "$scene" >"$dir/plain.txt"
  for kernel in 2-divider 4-divider 4-root 4-root-charge 4-multipliers; do
    if ! ZARION_KERNEL=$kernel valgrind -q --error-exitcode=99 --leak-check=full --show-leak-kinds=definite \
        --errors-for-leak-kinds=definite "$trace" "$scene" >"$dir/walked.txt" 2>"$dir/report.txt"; then
      echo "memcheck, $kernel, $n lines:"
      cat "$dir/report.txt"
      status=1
    elif ! cmp -s "$dir/plain.txt" "$dir/walked.txt"; then
      echo "$kernel, $n lines: not the plain walk's lines"
      status=1
    fi
  done
done
exit $status
