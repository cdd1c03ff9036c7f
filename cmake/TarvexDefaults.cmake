# Shared compile settings for every Tarvex target.
include_guard(GLOBAL)

option(TARVEX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_library(tarvex_defaults INTERFACE)
target_compile_features(tarvex_defaults INTERFACE cxx_std_20)
target_compile_options(tarvex_defaults INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wnull-dereference
  -Werror)
# GCC 12's optimiser reports -Wrestrict and -Wnull-dereference inside libstdc++'s own string and
# iterator code (GCC bug 105329 and relatives). Debug builds keep both warnings on our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(tarvex_defaults INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict -Wno-null-dereference>)
endif()
# GCC collects its garbage early and often by default, which costs about a tenth of the time of a
# unity build's large sources; a larger heap before the first collection trades some memory (up to
# about 100 MB more per compiler) for it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_UNITY_BUILD)
  target_compile_options(tarvex_defaults INTERFACE --param=ggc-min-expand=100 --param=ggc-min-heapsize=262144)
endif()
if(TARVEX_SANITIZE)
  target_compile_options(tarvex_defaults INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(tarvex_defaults INTERFACE -fsanitize=address,undefined)
endif()

# tarvex_library(NAME SOURCES... [DEPS ...]): one library per layer, headers under src/.
function(tarvex_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC tarvex_defaults ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# tarvex_header_check(TARGET HEADERS...): every exported header compiles on its own.
function(tarvex_header_check target)
  # The web build checks only the headers the native build cannot see compiled for the web.
  if(EMSCRIPTEN AND NOT target MATCHES "^(web|platform_gl|tarvex_web_app)$")
    return()
  endif()
  set(sources)
  foreach(header ${ARGN})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${header})
    string(MAKE_C_IDENTIFIER ${rel} id)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/header_check/${id}.cpp)
    file(CONFIGURE OUTPUT ${out} CONTENT "#include \"${rel}\"\n")
    list(APPEND sources ${out})
  endforeach()
  add_library(${target}_header_check OBJECT ${sources})
  # Each header alone in its own source: a unity build would let one header lean on another's includes.
  set_target_properties(${target}_header_check PROPERTIES UNITY_BUILD OFF)
  target_link_libraries(${target}_header_check PRIVATE ${target})
endfunction()
