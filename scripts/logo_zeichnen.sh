#!/usr/bin/env bash
# Draws assets/logo.png anew from scripts/logo_zeichnen.cpp: compiles the
# small Qt program with g++ into a temporary folder and runs it offscreen.
# Run by hand after changing the drawing; the build only reads the PNG.
# Needs what scripts/deps.sh installs (g++, pkg-config, qt6-base-dev,
# fonts-dejavu-core).
set -euo pipefail
cd "$(dirname "$0")/.."

ordner="$(mktemp -d /tmp/taktora-logo.XXXXXXXX)"
trap 'rm -rf "$ordner"' EXIT
# shellcheck disable=SC2046
g++ -std=c++20 -O1 -fPIC -Wall -Wextra scripts/logo_zeichnen.cpp \
  $(pkg-config --cflags --libs Qt6Gui) -o "$ordner/logo_zeichnen"
QT_QPA_PLATFORM=offscreen "$ordner/logo_zeichnen" assets/logo.png
