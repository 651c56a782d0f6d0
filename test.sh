#!/usr/bin/env bash
# Installs the packages, builds everything and runs every test: the suites, the same
# suites again under address and undefined-behaviour sanitizers, then the fuzz corpora
# replayed through the clang-built fuzz targets.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
jobs="$(nproc)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYRIFT_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# Sanitizer pass. The JNI probe is left out: the JVM would have to preload the
# sanitizer runtime to load an instrumented library.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSKYRIFT_SANITIZE=ON -DSKYRIFT_BUILD_BENCH=OFF -DSKYRIFT_WERROR=ON
cmake --build build-asan -j "$jobs"
LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -E '^jni\.'

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYRIFT_FUZZ=ON -DSKYRIFT_WERROR=ON \
  -DSKYRIFT_BUILD_TESTS=OFF -DSKYRIFT_BUILD_BENCH=OFF -DSKYRIFT_BUILD_CONTENT=OFF
cmake --build build-fuzz -j "$jobs" --target fuzz_all
ctest --test-dir build-fuzz --output-on-failure -j "$jobs"
