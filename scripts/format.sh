#!/bin/bash
# Formats the C++ files under src/, tests/, fuzz/, bench/ and tools/ as .clang-format says,
# with clang-format 14 (Debian 12's `clang-format`, which scripts/install-deps.sh installs).
#
#   scripts/format.sh              formats every file in place
#   scripts/format.sh --check      changes nothing; lists what differs and exits 1 if any
#   scripts/format.sh FILE...      only these files (either mode)
#
# A file whose first lines carry the marker "@generated" is committed generator output and is
# left as its generator writes it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

check=0
files=()
while [[ $# -gt 0 ]]; do
    case $1 in
        --check) check=1 ;;
        -h|--help) sed -n '2,11p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
        -*) echo "format.sh: unknown option $1" >&2; exit 2 ;;
        *) files+=("$1") ;;
    esac
    shift
done

format=$(command -v clang-format-14 || command -v clang-format || true)
if [[ -z $format ]]; then
    echo "format.sh: clang-format is missing; run scripts/install-deps.sh" >&2
    exit 1
fi
# Each release formats a little differently: only 14 gives the committed form.
if ! "$format" --version | grep -q 'version 14\.'; then
    echo "format.sh: $("$format" --version) is not clang-format 14" >&2
    exit 1
fi

if [[ ${#files[@]} -eq 0 ]]; then
    while IFS= read -r -d '' file; do
        head -n 5 "$file" | grep -q '@generated' || files+=("$file")
    done < <(find src tests fuzz bench tools -type f \( -name '*.cpp' -o -name '*.h' \) \
                  -print0 | sort -z)
fi
[[ ${#files[@]} -gt 0 ]] || exit 0

if [[ $check -eq 0 ]]; then
    printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P 8 "$format" -i --style=file
    exit 0
fi

# One line for each file that differs. Each check prints its own short line, so parallel
# checks cannot interleave their output.
report=$(printf '%s\0' "${files[@]}" \
    | xargs -0 -n 1 -P 8 sh -c \
        '"$0" --dry-run -Werror --style=file "$1" >/dev/null 2>&1 || echo "$1"' "$format" \
    | sort || true)
if [[ -n $report ]]; then
    echo "$report"
    echo "format.sh: $(grep -c . <<< "$report") file(s) not formatted; run bash scripts/format.sh" >&2
    exit 1
fi
