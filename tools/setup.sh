#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, but only those
# that are missing, so a second run is quiet and quick.
#
#   setup.sh           the Linux build and its tests
#   setup.sh windows   also the Windows cross build and its tests under wine
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libfontconfig-dev fonts-liberation
  libgtest-dev libbenchmark-dev
  libpng-dev
  xvfb xdotool x11-utils x11-apps
  # The desktop test: a small window manager, without which fullscreen
  # cannot resize the X window; the validators of the menu entry and its
  # AppStream data; dpkg-shlibdeps, through which CPack's .deb names the
  # library packages it needs.
  evilwm desktop-file-utils appstream dpkg-dev
)
# The browser build and its tests ask for theirs with QF_WEB=1
# (tools/build-web.sh, which tools/test.sh runs unless QF_SKIP_WEB=1).
if [ "${QF_WEB:-0}" = 1 ]; then
  packages+=(emscripten libstb-dev chromium)
  # npm fetches the browser test's driver; a Node.js from elsewhere brings its own.
  command -v npm >/dev/null || packages+=(npm)
fi
# The Windows build: the mingw-w64 cross compiler (its -posix compilers
# have std::thread), windres and objdump, GoogleTest's sources to build for
# Windows, wine to run the results, zip for the package.
if [ "${1:-}" = windows ]; then
  packages+=(g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 googletest wine64 wine zip)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
