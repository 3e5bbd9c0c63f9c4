#!/bin/bash
# Checks that the start script hands the program a file named relative to the folder the
# command was typed in, though it starts the program from the build folder. The toolchain
# steps are stubbed; the "program" reports whether it finds the file it was given.
set -u
run_script=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/bin" "$work/build/src/app" "$work/typed/sub"
printf '#!/bin/sh\ncase "$1" in *install-deps.sh) exit 0 ;; esac\nexec /bin/bash "$@"\n' \
    > "$work/bin/bash"
printf '#!/bin/sh\nexit 0\n' > "$work/bin/cmake"
printf '#!/bin/sh\nif [ -f "$1" ]; then echo found; else echo "missing: $1 from $PWD"; fi\n' \
    > "$work/build/src/app/dalmix3"
chmod +x "$work/bin/bash" "$work/bin/cmake" "$work/build/src/app/dalmix3"
touch "$work/typed/here.zepdx3" "$work/typed/sub/below.zepdx3"

failed=0
for file in here.zepdx3 sub/below.zepdx3 ./sub/../here.zepdx3 "$work/typed/here.zepdx3"; do
    result=$(cd "$work/typed" && DISPLAY=:0 DALMIX_BUILD_DIR="$work/build" \
        PATH="$work/bin:$PATH" /bin/bash "$run_script" "$file" 2>&1)
    if [ "$result" != found ]; then
        echo "run.sh $file: $result"
        failed=1
    fi
done
exit $failed
