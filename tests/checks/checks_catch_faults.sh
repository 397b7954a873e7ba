#!/usr/bin/env bash
# The source checks must fail on what they guard against: an upward include and a misformatted
# file, each in a small throwaway tree. Usage: checks_catch_faults.sh REPOSITORY_ROOT
set -euo pipefail
repo="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/platform" "$tree/board"
cp "$repo/.clang-format" "$tree/"
printf '#pragma once\n\nint Board();\n' >"$tree/board/board.h"
printf '#pragma once\n\n#include "board/board.h"\n' >"$tree/platform/engine.h"

fail=0
if out="$("$repo/scripts/check-layers" "$tree" 2>&1)"; then
  echo "check-layers passed an include of board/ from platform/"; fail=1
elif ! grep -q "platform/engine.h:3: 'platform' may not include \"board/board.h\"" <<<"$out"; then
  echo "check-layers did not name the file and line: $out"; fail=1
fi
# Once the include points down, the same tree passes.
printf '#pragma once\n\nint Engine();\n' >"$tree/platform/engine.h"
"$repo/scripts/check-layers" "$tree" || { echo "check-layers failed a clean tree"; fail=1; }

"$repo/scripts/check-format" "$tree" || { echo "check-format failed a formatted tree"; fail=1; }
printf 'int  Board( ) ;\n' >"$tree/board/board.h"
if out="$("$repo/scripts/check-format" "$tree" 2>&1)"; then
  echo "check-format passed a misformatted file"; fail=1
elif ! grep -q "board/board.h: not formatted; fix with: clang-format -i board/board.h" <<<"$out"; then
  echo "check-format did not name the file and the fix: $out"; fail=1
fi
exit "$fail"
