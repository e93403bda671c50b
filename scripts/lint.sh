#!/usr/bin/env bash
# The checks that read the sources without building them: every shell script through shellcheck
# (its warnings and errors), every C++ file of src/, tests/, tools/ and bench/ formatted as
# .clang-format says (clang-format 14, Debian 12's, which the code is written against). Fails
# naming each file and line. Usage: lint.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh" shellcheck clang-format
cd "$root"

# The committed shell scripts: those named .sh, and those whose first line starts a shell.
shell_files=()
while IFS= read -r -d '' file; do
    if [[ "$file" == *.sh ]] || head -n 1 "$file" | grep -qE '^#!.*/(env )?(ba)?sh\b'; then
        shell_files+=("$file")
    fi
done < <(git ls-files -z)
# Not the layering check's samples: their includes stand in the order whose lines its test names.
mapfile -d '' -t cxx_files < <(git ls-files -z -- 'src/*.cpp' 'src/*.hpp' 'tests/*.cpp' \
    'tests/*.hpp' 'tools/*.cpp' 'tools/*.hpp' 'tools/*.c' 'tools/*.h' 'bench/*.cpp' 'bench/*.hpp' \
    ':(exclude)tests/layering/upward')

status=0
# -x with the scripts' own folder as the search path: a library is read where a script sources
# it by a path shellcheck can follow.
shellcheck -x -P SCRIPTDIR -S warning "${shell_files[@]}" || status=1
clang-format --dry-run --Werror "${cxx_files[@]}" || status=1
if [ "$status" = 0 ]; then
    echo "lint: ${#shell_files[@]} shell scripts pass shellcheck, ${#cxx_files[@]} C++ files are formatted"
else
    echo "FAIL: lint: see above (clang-format -i formats a file)"
fi
exit "$status"
