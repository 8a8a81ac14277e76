# Debian packages the build and the game need, and their install step.
# Sourced by scripts/play and scripts/test.

RINGBOTS_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libglm-dev libsqlite3-dev libcli11-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri xvfb xauth
  espeak-ng xdotool scrot sqlite3
  # the install check: validators, the Debian package's dependencies, file opens
  desktop-file-utils appstream dpkg-dev strace
  # the fuzz targets: clang with libFuzzer and the sanitizers' runtimes
  clang libclang-rt-14-dev
)

ringbots_missing_packages() {
  local missing=() p
  for p in "${RINGBOTS_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

# Installs what is missing when we can (root with apt); otherwise says the exact line.
ringbots_install_deps() {
  local missing
  missing=$(ringbots_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing >/dev/null || {
      echo "error: apt-get install failed" >&2
      return 1
    }
  else
    echo "RingBots needs these Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    return 1
  fi
}
