#!/usr/bin/env bash
# Builds the command-line host and the add-ons, then runs the main job on the shipped example.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

source tools/release-tree.sh
cmake -S . -B build/release "${release_tree_args[@]}" >/dev/null
cmake --build build/release -j "$(nproc)" --target tectora
build/release/bin/tectora open examples/house.ifc
