# The browser build's dependencies: Debian's emscripten and chromium, and the Debian
# sources of SDL2, SDL2_ttf, FreeType and SQLite built with emscripten. Sourced by
# scripts/web and scripts/test.
#
# emscripten's own ports download from the net; we build the same libraries from
# Debian's source packages instead, once, into build-web/deps/prefix.

RINGBOTS_WEB_PACKAGES=(
  emscripten dpkg-dev tcl
  chromium chromium-driver python3-selenium python3-pil fonts-dejavu-core fonttools
)

# Debian's node packages (acorn for emscripten's optimizer) live here; the node on
# PATH may be another one that does not look there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

ringbots_install_web_deps() {
  local saved=("${RINGBOTS_PACKAGES[@]}")
  RINGBOTS_PACKAGES=("${RINGBOTS_WEB_PACKAGES[@]}")
  ringbots_install_deps
  local status=$?
  RINGBOTS_PACKAGES=("${saved[@]}")
  return $status
}

# apt with a source list of our own, so the system's apt configuration is left alone.
ringbots_apt_src() {
  local apt_dir=$1
  shift
  apt-get -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null \
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" \
    -o Dir::State::status=/var/lib/dpkg/status -o APT::Sandbox::User=root "$@"
}

ringbots_fetch_sources() {
  local deps=$1
  local apt_dir="$deps/apt" src="$deps/src"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$src"
  cat >"$apt_dir/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
EOF
  ringbots_apt_src "$apt_dir" update -qq >/dev/null
  (cd "$src" && ringbots_apt_src "$apt_dir" source -qq libsdl2 libsdl2-ttf freetype sqlite3 >/dev/null 2>"$src/apt-source.log") || {
    cat "$src/apt-source.log" >&2
    echo "error: apt-get source failed" >&2
    return 1
  }
}

# The one folder of a source package in $src (named like libsdl2-2.26.5+dfsg).
ringbots_source_dir() {
  local src=$1 pattern=$2 d
  for d in "$src"/$pattern; do [ -d "$d" ] && { echo "$d"; return 0; }; done
  echo "error: no source folder $pattern in $src" >&2
  return 1
}

# Configures, builds and installs one CMake project with emscripten into $prefix.
ringbots_emcmake_install() {
  local dir=$1 build=$2 prefix=$3
  shift 3
  emcmake cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 &&
    cmake --build "$build" --parallel >>"$build.log" 2>&1 &&
    cmake --install "$build" >>"$build.log" 2>&1 || {
    tail -30 "$build.log" >&2
    echo "error: building $dir failed (log: $build.log)" >&2
    return 1
  }
}

ringbots_build_sdl2() {
  local src=$1 prefix=$2 dir
  dir=$(ringbots_source_dir "$src" "libsdl2-2*") || return 1
  ringbots_emcmake_install "$dir" "$src/build-sdl2" "$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

# Only what reads and draws the game's TrueType fonts: the build folder's module list
# comes before the source's, so the other font formats' drivers are never linked.
ringbots_build_freetype() {
  local src=$1 prefix=$2 dir
  dir=$(ringbots_source_dir "$src" "freetype-2*") || return 1
  local config="$src/build-freetype/include/freetype/config"
  mkdir -p "$config"
  printf 'FT_USE_MODULE( %s )\n' "FT_Module_Class, autofit_module_class" "FT_Driver_ClassRec, tt_driver_class" \
    "FT_Module_Class, sfnt_module_class" "FT_Renderer_Class, ft_smooth_renderer_class" >"$config/ftmodule.h"
  ringbots_emcmake_install "$dir" "$src/build-freetype" "$prefix" -DCMAKE_BUILD_TYPE=MinSizeRel -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

ringbots_build_sdl2_ttf() {
  local src=$1 prefix=$2 dir
  dir=$(ringbots_source_dir "$src" "libsdl2-ttf-2*") || return 1
  ringbots_emcmake_install "$dir" "$src/build-sdl2-ttf" "$prefix" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}

# What the save store never asks of SQLite, left out for size (every byte is downloaded).
# Those that change the SQL grammar need the parser made without them: configure reads
# them from CFLAGS. The store's own SQL (upserts, pragma_table_info, quick_check) and
# what it looks for in a broken save (views, triggers) stay.
RINGBOTS_SQLITE_OMIT=(
  -DSQLITE_OMIT_ALTERTABLE -DSQLITE_OMIT_ANALYZE -DSQLITE_OMIT_AUTHORIZATION
  -DSQLITE_OMIT_AUTOMATIC_INDEX -DSQLITE_OMIT_AUTOVACUUM -DSQLITE_OMIT_BETWEEN_OPTIMIZATION -DSQLITE_OMIT_COMPLETE
  -DSQLITE_OMIT_COMPOUND_SELECT -DSQLITE_OMIT_CTE -DSQLITE_OMIT_DATETIME_FUNCS -DSQLITE_OMIT_DECLTYPE
  -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_EXPLAIN -DSQLITE_OMIT_FOREIGN_KEY -DSQLITE_OMIT_GET_TABLE
  -DSQLITE_OMIT_INCRBLOB -DSQLITE_OMIT_JSON -DSQLITE_OMIT_LIKE_OPTIMIZATION -DSQLITE_OMIT_LOAD_EXTENSION
  -DSQLITE_OMIT_OR_OPTIMIZATION -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_REINDEX
  -DSQLITE_OMIT_SCHEMA_VERSION_PRAGMAS -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_TCL_VARIABLE -DSQLITE_OMIT_TRACE
  -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_WAL -DSQLITE_OMIT_WINDOWFUNC -DSQLITE_OMIT_XFER_OPT
)

# SQLite's single-file build: its configure makes sqlite3.c, emcc compiles it for size.
ringbots_build_sqlite() {
  local src=$1 prefix=$2 dir
  dir=$(ringbots_source_dir "$src" "sqlite3-3*") || return 1
  local build="$src/build-sqlite"
  rm -rf "$build"
  mkdir -p "$build" "$prefix/include" "$prefix/lib"
  (cd "$build" && CFLAGS="${RINGBOTS_SQLITE_OMIT[*]}" "$dir/configure" --disable-math >"$build.log" 2>&1 &&
    make sqlite3.c >>"$build.log" 2>&1 &&
    emcc -Oz -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_MAX_EXPR_DEPTH=0 \
      -DSQLITE_LIKE_DOESNT_MATCH_BLOBS -DSQLITE_UNTESTABLE "${RINGBOTS_SQLITE_OMIT[@]}" >>"$build.log" 2>&1 &&
    rm -f "$prefix/lib/libsqlite3.a" &&
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/") || {
    tail -30 "$build.log" >&2
    echo "error: building SQLite failed (log: $build.log)" >&2
    return 1
  }
}

# Each library's recipe: a new one when the way it is built changes, so that a
# prefix built the old way builds that library again.
declare -A RINGBOTS_WEB_RECIPE=([sdl2]=1 [freetype]=2 [sdl2_ttf]=1 [sqlite]=2)

# Whether the library in $prefix was built by its current recipe.
ringbots_web_built() {
  local prefix=$1 lib=$2
  [ -f "$prefix/.$lib" ] && [ "$(cat "$prefix/.$lib")" = "${RINGBOTS_WEB_RECIPE[$lib]}" ]
}
ringbots_web_stamp() { echo "${RINGBOTS_WEB_RECIPE[$2]}" >"$1/.$2"; }

# Builds what is not in $deps/prefix yet (or was built another way); a stamp per
# library keeps rebuilds fast.
ringbots_build_web_libraries() {
  local deps=$1
  local src="$deps/src" prefix="$deps/prefix"
  mkdir -p "$prefix"
  local need=0 lib
  for lib in sdl2 freetype sdl2_ttf sqlite; do
    # A stamp from before recipes were counted (an empty file) is the first recipe.
    [ -f "$prefix/.$lib" ] && [ ! -s "$prefix/.$lib" ] && echo 1 >"$prefix/.$lib"
    ringbots_web_built "$prefix" $lib || need=1
  done
  [ $need = 0 ] && return 0
  if ! ls -d "$src"/libsdl2-2* "$src"/libsdl2-ttf-2* "$src"/freetype-2* "$src"/sqlite3-3* >/dev/null 2>&1; then
    echo "Fetching the Debian sources of SDL2, SDL2_ttf, FreeType and SQLite"
    ringbots_fetch_sources "$deps" || return 1
  fi
  echo "Building SDL2, SDL2_ttf, FreeType and SQLite with emscripten (once, into $prefix)"
  # SDL2 takes longest: the others build beside it.
  local sdl_pid=""
  if ! ringbots_web_built "$prefix" sdl2; then
    (ringbots_build_sdl2 "$src" "$prefix" && ringbots_web_stamp "$prefix" sdl2) &
    sdl_pid=$!
  fi
  local others=0
  ringbots_web_built "$prefix" sqlite || { ringbots_build_sqlite "$src" "$prefix" && ringbots_web_stamp "$prefix" sqlite; } ||
    others=1
  [ $others = 0 ] && {
    ringbots_web_built "$prefix" freetype ||
      { ringbots_build_freetype "$src" "$prefix" && ringbots_web_stamp "$prefix" freetype; } || others=1
  }
  if [ -n "$sdl_pid" ]; then wait "$sdl_pid" || return 1; fi
  [ $others = 0 ] || return 1
  ringbots_web_built "$prefix" sdl2_ttf || { ringbots_build_sdl2_ttf "$src" "$prefix" && ringbots_web_stamp "$prefix" sdl2_ttf; } ||
    return 1
}
