# Compiler warnings and sanitizers, as INTERFACE targets linked PRIVATE into
# every target of the project.
add_library(tavrin_warnings INTERFACE)
target_compile_options(tavrin_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
  -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough
  -Wsuggest-override)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(tavrin_warnings INTERFACE
    -Wduplicated-cond -Wlogical-op -Wuseless-cast)
endif()
# GCC 12 reports a false -Wrestrict overlap inside std::string concatenation
# at -O2 and above (GCC bug 105651, fixed in GCC 13).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(tavrin_warnings INTERFACE -Wno-restrict)
endif()
if(TAVRIN_WERROR)
  target_compile_options(tavrin_warnings INTERFACE -Werror)
endif()

add_library(tavrin_options INTERFACE)
if(TAVRIN_SANITIZE)
  target_compile_options(tavrin_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # Bounds checks in the standard library's containers as well.
  target_compile_definitions(tavrin_options INTERFACE _GLIBCXX_ASSERTIONS)
  target_link_options(tavrin_options INTERFACE -fsanitize=address,undefined)
endif()

# A library of the project: static, with its sources, warnings and options.
function(tavrin_add_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE tavrin_warnings tavrin_options)
endfunction()

# The version, for the window title, --version and the package: "tavrin/version.h".
configure_file(${PROJECT_SOURCE_DIR}/cmake/version.h.in
               ${PROJECT_BINARY_DIR}/generated/tavrin/version.h @ONLY)
target_include_directories(tavrin_options INTERFACE ${PROJECT_BINARY_DIR}/generated)
