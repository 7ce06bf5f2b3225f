#!/usr/bin/env bash
# The whole test suite: packages, sanitizer build, formatting check, the Debian
# package built, unpacked and checked, every test, then a short fuzz pass.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKX40_SANITIZE=ON -DKX40_BENCH=ON
cmake --build build-asan
bash scripts/check-package.sh
cd build-asan
ctest --output-on-failure --timeout 300 -j2
cd ..
# A short fuzz pass: every target for 30 s on its kept inputs.
JOBS=2 bash scripts/fuzz.sh 30
