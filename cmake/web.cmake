# The browser build (emscripten). The header-only libraries come from Debian's own
# include folder through a folder of links that holds only them, so no host header
# reaches the compiler; SQLite, SDL2, SDL2_ttf and FreeType come from the libraries
# scripts/web built for the browser from Debian's sources into RINGBOTS_WEB_PREFIX.

set(RINGBOTS_WEB_PREFIX "" CACHE PATH "Where the browser builds of SDL2, SDL2_ttf, FreeType and SQLite are installed")
if(NOT EXISTS "${RINGBOTS_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no browser libraries in RINGBOTS_WEB_PREFIX='${RINGBOTS_WEB_PREFIX}': build with scripts/web")
endif()

set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${host_headers}")
foreach(dir glm CLI stb)
  if(NOT EXISTS "${host_headers}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${host_headers}/${dir}" SYMBOLIC)
  endif()
endforeach()
set(STB_INCLUDE_DIR "${host_headers}/stb" CACHE PATH "stb headers")

function(ringbots_web_library name includes libraries)
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                           INTERFACE_LINK_LIBRARIES "${libraries}")
endfunction()

set(web_lib "${RINGBOTS_WEB_PREFIX}/lib")
set(web_include "${RINGBOTS_WEB_PREFIX}/include")
ringbots_web_library(glm::glm "${host_headers}" "")
ringbots_web_library(CLI11::CLI11 "${host_headers}" "")
ringbots_web_library(SQLite::SQLite3 "${web_include}" "${web_lib}/libsqlite3.a")
ringbots_web_library(SDL2::SDL2 "${web_include};${web_include}/SDL2" "${web_lib}/libSDL2.a")
ringbots_web_library(PkgConfig::SDL2_TTF "${web_include}/SDL2" "${web_lib}/libSDL2_ttf.a;${web_lib}/libfreetype.a")
# WebGL 2 is OpenGL ES 3.0.
ringbots_web_library(PkgConfig::GLES "" "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")

# EM_ASM's JavaScript names its arguments $0, $1, ...; and this clang's only
# coroutines are the Technical Specification's (engine/compat/coroutine.h).
add_compile_options(-Wno-dollar-in-identifier-extension -Wno-deprecated-experimental-coroutine)
