#!/usr/bin/env bash
# Fuzzes the sound file checks: builds tests/fuzz/WavCheckFuzz.cpp and the checks with clang's
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer against the system's SFML (a build of
# its own in build-fuzz/, apart from the gcc builds), then runs it from the seed corpus for a
# while. Fails on a crash, a sanitizer report or an allocation over the limit; the input that
# caused it is left in build-fuzz/ and named on the output.
# Usage: run.sh [seconds, default 60]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-60}"
out="$root/build-fuzz"
# A sound the game accepts needs at most 16 MB of samples, and OpenAL a copy of them: far more
# than that is a header believed.
malloc_limit_mb=128
# The same inputs every run, unless the caller asks for others.
seed="${KELVARIN_FUZZ_SEED:-1}"

# Debian 12's clang and its fuzzer runtime: this stage's own tools, which the builds on other
# releases (the Debian 13 stage's) do not need.
"$root/scripts/deps.sh" clang-14 libclang-rt-14-dev
mkdir -p "$out"
read -ra sfml_libraries <<<"$(pkg-config --libs sfml-audio sfml-system)"
clang++-14 -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I"$root/src" "$root/src/resources/WavCheck.cpp" "$root/tests/fuzz/WavCheckFuzz.cpp" \
    -o "$out/wav_check_fuzz" "${sfml_libraries[@]}"

# New inputs go to a corpus of this run's own; the seeds in the repository are only read.
corpus="$out/corpus"
rm -rf "$corpus"
mkdir -p "$corpus"
ALSOFT_DRIVERS=null "$out/wav_check_fuzz" -seed="$seed" -max_total_time="$seconds" \
    -malloc_limit_mb="$malloc_limit_mb" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/" "$corpus" "$root/tests/fuzz/seeds"
