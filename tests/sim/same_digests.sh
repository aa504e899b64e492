#!/usr/bin/env bash
# Two simulator builds must print identical lines (digests included) for the same seeds.
# usage: same_digests.sh SIM_A SIM_B [simulator arguments...]
set -euo pipefail
a="$1" b="$2"
shift 2
diff <("$a" "$@") <("$b" "$@") && echo "identical: $*"
