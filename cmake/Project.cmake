# Shared compile settings for every target of the project.
add_library(harrowdale_options INTERFACE)
target_compile_options(harrowdale_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
target_include_directories(harrowdale_options INTERFACE ${CMAKE_SOURCE_DIR})
# GCC 12 at -O3 reports -Wrestrict on std::string's own insert/replace inlined into `"x" + s`
# (a false positive of that compiler's string code, not of ours).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12 AND
   CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(harrowdale_options INTERFACE -Wno-restrict)
endif()
if(HARROWDALE_SANITIZE)
  target_compile_options(harrowdale_options INTERFACE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(harrowdale_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

# harrowdale_library(name SOURCES ... DEPS ...): one static library of the project. Its CMakeLists
# takes every source of its folder with file(GLOB ... CONFIGURE_DEPENDS), so a new file needs no
# edit of the build files; a folder that is a library of its own is left out. Programs link
# every such library whole (harrowdale_link_all), so that types registered by name in a source
# file that nothing else references still reach the type registry.
function(harrowdale_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC harrowdale_options ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY HARROWDALE_LIBRARIES ${name})
endfunction()

# Links `target` with the named project libraries, each linked whole.
function(harrowdale_link_all target)
  set(files)
  foreach(lib ${ARGN})
    list(APPEND files "$<TARGET_FILE:${lib}>")
  endforeach()
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${files} -Wl,--no-whole-archive ${ARGN})
  add_dependencies(${target} ${ARGN})
endfunction()

# harrowdale_test(name SOURCES ... DEPS ...): one GoogleTest executable registered with CTest.
function(harrowdale_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE harrowdale_options GTest::gtest GTest::gmock GTest::gtest_main)
  harrowdale_link_all(${name} ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE
    HARROWDALE_ASSET_DIR="${HARROWDALE_ASSET_DIR}"
    HARROWDALE_FIXTURE_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    HARROWDALE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "VESSA_ASSET_DIR=${HARROWDALE_ASSET_DIR}")
endfunction()

# harrowdale_render_test(name SOURCES ... DEPS ...): a suite that needs a display. One CTest entry
# runs it under a virtual X server with Mesa's software renderer (tools/with-xvfb.sh starts one on
# a free display); a skipped test (no display) fails the entry. The X client and Mesa's driver keep
# allocations until exit that LeakSanitizer reports as leaks (dbus, the dlopened driver): leak
# checking is left to the other suites.
function(harrowdale_render_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_program(XVFB Xvfb REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE harrowdale_options GTest::gtest GTest::gtest_main)
  harrowdale_link_all(${name} ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE
    HARROWDALE_ASSET_DIR="${HARROWDALE_ASSET_DIR}"
    HARROWDALE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tools/with-xvfb.sh $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
    FAIL_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()

# harrowdale_bench(name SOURCES ... DEPS ...): one Google Benchmark program.
function(harrowdale_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE harrowdale_options benchmark::benchmark)
  harrowdale_link_all(${name} ${ARG_DEPS})
endfunction()

# The project libraries registered so far whose names match `regex`, in registration order.
function(harrowdale_libraries_matching out regex)
  get_property(all_libs GLOBAL PROPERTY HARROWDALE_LIBRARIES)
  set(libs)
  foreach(lib ${all_libs})
    if(lib MATCHES "${regex}")
      list(APPEND libs ${lib})
    endif()
  endforeach()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

# The engine's libraries (vessa_*), into `out`.
function(harrowdale_engine_libraries out)
  harrowdale_libraries_matching(libs "^vessa_")
  set(${out} ${libs} PARENT_SCOPE)
endfunction()
