#!/bin/sh
# Runs the command on a display of its own (xvfb-run -a). The search for a free display
# starts at a number taken from this process's id, so that runs started side by side (other
# build folders on the same machine) seldom race for the same one.
exec xvfb-run -a -n $((100 + $$ % 500)) "$@"
