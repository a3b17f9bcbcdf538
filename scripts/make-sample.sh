#!/usr/bin/env bash
# Writes the bundled sample plan data/samples/SAMPLE.KV with the program's own client file writer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
KV_WRITE_SAMPLE=1 build/bin/test_kvwin_files_write --gtest_filter='SamplePlan.*'
