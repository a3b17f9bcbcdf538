#!/usr/bin/env bash
# Builds one fuzz target with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# and runs it over its seed corpus for the given number of seconds. New inputs go to
# build-fuzz/corpus/TARGET; crashes to build-fuzz/crashes/TARGET (add them to
# tests/data/fuzz/TARGET/crashes so that CTest replays them).
#   scripts/fuzz.sh TARGET SECONDS [extra libFuzzer options]
# Targets: client_file letter_template state_spec message_file caption_file settings_file
# protected_plan link_frames plan_roundtrip
set -euo pipefail
target=${1:?target}
seconds=${2:?seconds}
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
# The code base uses std::source_location, which clang compiles over GCC's library from version 15
# on; Debian 12 has clang 16 beside its default clang 14.
cxx=clang++-16
if ! command -v $cxx >/dev/null || ! ls /usr/lib/llvm-16/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get install -y clang-16 libclang-rt-16-dev
fi
out=$root/build-fuzz
# KV_FUZZ_NO_BUILD=1 runs the target as last built (several runs side by side).
if [ "${KV_FUZZ_NO_BUILD:-0}" != 1 ]; then
  cmake -S "$root/fuzz" -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=$cxx -DCMAKE_BUILD_TYPE=None >/dev/null
  ninja -C "$out" -j3 "fuzz_$target"
fi
# The utility library of the normal build answers the row map of older files.
if [ ! -f "$root/build/bin/libkvutil32.so" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  ninja -C "$root/build" -j3 kvutil32
fi
export KV_FUZZ_KVUTIL32=$root/build/bin/libkvutil32.so
# The generated-plan target starts the program over the normal build's program folder: its
# message, caption and batch files and the issued state specifications; the client-file target
# takes the program's row types from its caption file.
if [ "$target" = plan_roundtrip ] || [ "$target" = client_file ]; then
  if [ ! -f "$root/build/bin/KVCAP.RND" ]; then
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    ninja -C "$root/build" -j3 kv_data_files kvutil32
  fi
  export KV_FUZZ_PROGRAM_DIR=$root/build/bin
fi
corpus=$out/corpus/$target
crashes=$out/crashes/$target
mkdir -p "$corpus" "$crashes"
seeds=$root/tests/data/fuzz/$target/seeds
# The data files of the normal build are seeds of their loaders.
case $target in
  message_file) [ -f "$root/build/bin/KVWINMSG.RND" ] && cp "$root/build/bin/KVWINMSG.RND" "$corpus/shipped.RND" ;;
  caption_file) [ -f "$root/build/bin/KVCAP.RND" ] && cp "$root/build/bin/KVCAP.RND" "$corpus/shipped.RND" ;;
esac
dict=()
[ -f "$root/fuzz/$target.dict" ] && dict=(-dict="$root/fuzz/$target.dict")
# The readers refuse a damaged input by a run-time error, an exception: with the stack-use-after-
# return check the sanitizer's fake stack fills with the frames each one leaves and every call then
# searches it (a hundredfold slower), so that check is off.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1:detect_stack_use_after_return=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The loaders of the message, caption and settings files read a file: each input is written to a
# temporary file first, in memory where the machine has a memory file system.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
# The targets' own files (the error log of a reported input) stay in the fuzz build folder.
cd "$out"
"$out/fuzz_$target" "$corpus" "$seeds" "${dict[@]}" -max_total_time="$seconds" -max_len=65536 \
  -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$crashes/" -print_final_stats=1 "$@"
