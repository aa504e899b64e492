# The libraries of the web build under the names the native build finds them by, so the layers'
# CMake reads the same on both. scripts/web.sh compiles them into SOLVANE_WEB_DEPS from Debian's
# source packages; header-only ones are Debian's own headers, linked into that prefix.
set(SOLVANE_WEB_DEPS "" CACHE PATH "The prefix of the libraries compiled for WebAssembly (scripts/web.sh)")
if(NOT EXISTS "${SOLVANE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "SOLVANE_WEB_DEPS must name the prefix scripts/web.sh builds; it has no libSDL2.a: ${SOLVANE_WEB_DEPS}")
endif()

function(solvane_web_library target)
  cmake_parse_arguments(LIB "" "" "ARCHIVES;INCLUDES;LINK" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(archives "")
  foreach(archive ${LIB_ARCHIVES})
    list(APPEND archives "${SOLVANE_WEB_DEPS}/lib/${archive}")
  endforeach()
  set(includes "")
  foreach(include ${LIB_INCLUDES})
    list(APPEND includes "${SOLVANE_WEB_DEPS}/include/${include}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${archives};${LIB_LINK}")
endfunction()

solvane_web_library(SDL2::SDL2 ARCHIVES libSDL2.a INCLUDES SDL2)
solvane_web_library(Freetype::Freetype ARCHIVES libfreetype.a libbrotlidec.a INCLUDES freetype2 .)
solvane_web_library(PkgConfig::HARFBUZZ ARCHIVES libharfbuzz.a INCLUDES harfbuzz LINK Freetype::Freetype)
solvane_web_library(PkgConfig::VORBISFILE ARCHIVES libvorbis.a libogg.a INCLUDES .)
solvane_web_library(PkgConfig::STB INCLUDES stb .)
solvane_web_library(glm::glm INCLUDES .)
solvane_web_library(nlohmann_json::nlohmann_json INCLUDES .)
solvane_web_library(TinyGLTF::TinyGLTF INCLUDES . LINK PkgConfig::STB)
# WebGL 2 is the browser's OpenGL ES 3.0: emcc links it from its own system library.
solvane_web_library(PkgConfig::GLESV2)
