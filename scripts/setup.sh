#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quorvex need.
# Quiet and quick when everything is present already; safe to run again and again.
set -euo pipefail

# Needed to build, run and test.
REQUIRED=(
  build-essential cmake ninja-build
  qt6-base-dev qt6-qpa-plugins libx11-dev libxtst-dev libxi-dev libjpeg-dev
  libsm-dev libice-dev pkg-config libpulse-dev pulseaudio pulseaudio-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  xvfb xauth poppler-utils sox python3
  dbus-daemon dbus-bin at-spi2-core
  cups cups-client cups-bsd printer-driver-cups-pdf libcups2-dev
  qt6-wayland sway wtype libwayland-dev libwayland-bin
  clang-format clang-tidy
)
# Nice to have: more picture formats for the image sheet (JPEG and BMP need none of it). Tried only
# together with a required package, so a machine that has everything needed is never held up by it.
OPTIONAL=(qt6-image-formats-plugins)
# For the benchmarks only: the picture benchmark sets the program's conversion beside djpeg's. Tried
# on its own, after the package lists are fresh, once, and never fatal: the benchmark skips that
# figure without it. A marker in the package cache's folder says it was tried; a try whose lists
# could not be updated leaves no marker, so the next run tries again.
BENCH_ONLY=(libjpeg-turbo-progs)
bench_marker=/var/tmp/quorvex-setup-bench-tried

missing_of() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      printf '%s\n' "$p"
    fi
  done
}

mapfile -t missing < <(missing_of "${REQUIRED[@]}")
missing_bench=()
if [ ! -e "$bench_marker" ]; then
  mapfile -t missing_bench < <(missing_of "${BENCH_ONLY[@]}")
fi
if [ "${#missing[@]}" -eq 0 ] && [ "${#missing_bench[@]}" -eq 0 ]; then
  exit 0
fi
mapfile -t missing_optional < <(missing_of "${OPTIONAL[@]}")

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

# The benchmark-only packages, tried quietly when apt-get can run without asking, never failing the
# setup. The package lists are updated first unless the required install just did.
install_bench_only() {
  local lists_fresh="$1"
  if [ "${#missing_bench[@]}" -eq 0 ] || ! command -v apt-get >/dev/null 2>&1 ||
     ! { [ "$(id -u)" -eq 0 ] || sudo -n true 2>/dev/null; }; then
    return 0
  fi
  if [ "$lists_fresh" -eq 0 ] &&
     ! "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=60 -qq update >/dev/null 2>&1; then
    echo "setup.sh: package lists not updated; ${missing_bench[*]} (benchmarks only) tried again next time" >&2
    return 0
  fi
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=60 -qq \
    install -y --no-install-recommends "${missing_bench[@]}" >/dev/null 2>&1 ||
    echo "setup.sh: ${missing_bench[*]} (benchmarks only) not installed; going on without it" >&2
  touch "$bench_marker" 2>/dev/null || true
}

if [ "${#missing[@]}" -eq 0 ]; then
  install_bench_only 0
  exit 0
fi

if ! command -v apt-get >/dev/null 2>&1; then
  echo "setup.sh: apt-get not found; please install: ${missing[*]}" >&2
  exit 1
fi
if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
  echo "setup.sh: not root and no sudo; please install as root: ${missing[*]}" >&2
  exit 1
fi

# Another package manager may hold the lock for a while (an unattended upgrade, say): apt waits up
# to 10 minutes for it, and a failed run is tried twice more.
apt_get() {
  local try
  for try in 1 2 3; do
    if "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -qq "$@"; then
      return 0
    fi
    echo "setup.sh: apt-get $1 failed (try $try), the package database may be busy; retrying in 10 s" >&2
    sleep 10
  done
  return 1
}

echo "setup.sh: installing ${missing[*]} ${missing_optional[*]}"
apt_get update >/dev/null
apt_get install -y --no-install-recommends "${missing[@]}" >/dev/null
if [ "${#missing_optional[@]}" -gt 0 ]; then
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -qq \
    install -y --no-install-recommends "${missing_optional[@]}" >/dev/null 2>&1 ||
    echo "setup.sh: optional ${missing_optional[*]} not installed; going on without it" >&2
fi

mapfile -t still < <(missing_of "${REQUIRED[@]}")
if [ "${#still[@]}" -gt 0 ]; then
  echo "setup.sh: still missing: ${still[*]}" >&2
  exit 1
fi
install_bench_only 1
