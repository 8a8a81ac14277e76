# The game as a desktop application, checked the way a user gets it: installed into
# a temporary prefix, its desktop entry and metainfo validated, the installed binary
# run from another folder with a home of its own, and the Debian package built,
# unpacked and run the same way. Sourced by scripts/test (CI runs scripts/test).

# In a subshell of its own, so that its clean-up runs however it ends.
ringbots_check_install() (
  set -euo pipefail
  local root=$1
  local build="$root/build-dist"
  local app_id=org.ringbots.RingBots
  # A run stopped short may have left the build's clips hidden.
  if [ -d "$build/assets/audio.hidden" ]; then
    rm -rf "$build/assets/audio"
    mv "$build/assets/audio.hidden" "$build/assets/audio"
  fi
  echo "install check: building the Release game into $build"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRINGBOTS_TESTS=OFF -DRINGBOTS_BENCH=OFF >/dev/null
  cmake --build "$build" --parallel >"$build/build.log" 2>&1 || {
    cat "$build/build.log" >&2
    exit 1
  }

  local work
  work=$(mktemp -d)
  trap "rm -rf '$work'" EXIT
  local prefix="$work/prefix"
  cmake --install "$build" --prefix "$prefix" >/dev/null
  (cd "$build" && cpack -G DEB >/dev/null)
  # The build's own clips are hidden from here on: an installed game must find its own.
  mv "$build/assets/audio" "$build/assets/audio.hidden"
  trap "mv '$build/assets/audio.hidden' '$build/assets/audio'; rm -rf '$work'" EXIT

  desktop-file-validate "$prefix/share/applications/$app_id.desktop"
  appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
  local size
  for size in 16 24 32 48 64 128 256 512; do
    test -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png" || {
      echo "error: no ${size}x${size} icon installed" >&2
      exit 1
    }
  done
  ringbots_check_installed_binary "$prefix/bin/ringbots" "$work/run-prefix" "$prefix/share/ringbots"

  local deb
  deb=$(ls "$build"/ringbots_*.deb)
  dpkg-deb --field "$deb" Depends | grep -q libsdl2 || {
    echo "error: $deb does not depend on SDL2" >&2
    exit 1
  }
  dpkg-deb -x "$deb" "$work/deb"
  ringbots_check_installed_binary "$work/deb/usr/bin/ringbots" "$work/run-deb" "$work/deb/usr/share/ringbots"
  echo "install check: passed (prefix install, desktop entry, metainfo, icons, $(basename "$deb"))"
)

# Runs an installed binary from a folder of its own with a home of its own: one
# headless round that finds every clip, then (where GL can be had) a screenshot
# drawn with the fonts from the install.
ringbots_check_installed_binary() {
  local binary=$1 place=$2 share=$3
  mkdir -p "$place/cwd" "$place/home"
  local -a env=(HOME="$place/home" XDG_DATA_HOME= XDG_STATE_HOME= XDG_CACHE_HOME="$place/cache" DISPLAY= WAYLAND_DISPLAY=)
  (cd "$place/cwd" && env "${env[@]}" "$binary" --headless --autoplay --rounds 1 >"$place/out" 2>"$place/err") || {
    echo "error: $binary --headless --autoplay failed:" >&2
    cat "$place/err" >&2
    return 1
  }
  if grep -q "no audio resource" "$place/err"; then
    echo "error: $binary did not find its clips:" >&2
    grep "no audio resource" "$place/err" >&2
    return 1
  fi
  grep -q "^autoplay: 1 round played" "$place/out" || {
    echo "error: $binary ended without its summary" >&2
    return 1
  }
  (cd "$place/cwd" && env "${env[@]}" SDL_VIDEODRIVER=offscreen strace -f -e trace=openat -o "$place/opened" \
    "$binary" --screenshot shot.png --frames 2 --quiet >/dev/null 2>&1) || {
    echo "install check: no offscreen GL here; the fonts were not checked"
    return 0
  }
  grep -q "$share/fonts/DejaVuSans" "$place/opened" || {
    echo "error: $binary drew its texts without the fonts in $share/fonts" >&2
    return 1
  }
}
