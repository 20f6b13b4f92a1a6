#!/bin/sh
# Fails when a C++ source of the repository is not as clang-format, with
# the repository's .clang-format, would write it; names each place.
# Usage: tools/format_check.sh   (from anywhere inside the checkout)
set -eu
cd "$(git -C "$(dirname "$0")" rev-parse --show-toplevel)"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
