# The web build's libraries (scripts/web-deps.sh makes them): yaml-cpp, fmt and spdlog built for
# wasm from Debian's sources, and a staging folder that holds only the include folders of the
# header-only libraries (glm, tsl-ordered-map, stb, CLI11), so the wasm C library's headers stay in front.
include_guard(GLOBAL)

set(TARVEX_WEB_DEPS ${PROJECT_SOURCE_DIR}/build/web-deps CACHE PATH "The wasm libraries and the staging include folder")
if(NOT EXISTS ${TARVEX_WEB_DEPS}/install/lib/libyaml-cpp.a OR NOT EXISTS ${TARVEX_WEB_DEPS}/include/glm
   OR NOT EXISTS ${TARVEX_WEB_DEPS}/include/CLI)
  message(FATAL_ERROR "The wasm libraries are missing under ${TARVEX_WEB_DEPS}: run scripts/web.sh --build-only")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${TARVEX_WEB_DEPS}/install)
list(APPEND CMAKE_PREFIX_PATH ${TARVEX_WEB_DEPS}/install)
find_package(yaml-cpp REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
find_package(spdlog REQUIRED CONFIG)

set(staging ${TARVEX_WEB_DEPS}/include)
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${staging})
add_library(tsl::ordered_map INTERFACE IMPORTED)
target_include_directories(tsl::ordered_map SYSTEM INTERFACE ${staging})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${staging})
add_library(tarvex_stb INTERFACE IMPORTED)
target_include_directories(tarvex_stb SYSTEM INTERFACE ${staging}/stb)

# A throw must reach its catch: exceptions are on in every unit and at the link.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The page's JavaScript blocks (EM_ASM) name their arguments $0, $1, ...
target_compile_options(tarvex_defaults INTERFACE -Wno-dollar-in-identifier-extension)
