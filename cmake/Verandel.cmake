# Helpers shared by the folders' CMakeLists.

# verandel_layer_headers(<target> <folder under src/>)
# Makes the headers of src/<folder> includable as "<folder>/X.h" by <target>
# and by the targets that link it, and by no other: the folder is linked into
# a directory of its own in the build tree, which becomes <target>'s public
# include directory. A layer that includes a header of a layer it does not
# link (one above it) therefore fails to compile.
function(verandel_layer_headers target folder)
  set(root ${PROJECT_BINARY_DIR}/layers/${target})
  set(link ${root}/${folder})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(IS_SYMLINK ${link} OR EXISTS ${link})
    file(REMOVE ${link})
  endif()
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${link} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# verandel_add_test(<name> SOURCES <files...> [LAYER <target>] [LIBS <targets...>] [SHARDS <n>])
# Builds one GoogleTest executable that links the layer it tests (and with it
# the layers below) and the test support library (its main() starts an
# offscreen QApplication), and registers it with CTest. The layer is the one
# whose folder the test's folder mirrors (tests/shell links verandel_shell,
# tests/platform/<module> verandel_platform_<module>, tests/apps the
# programs' wiring)
# unless LAYER names another.
#
# CTest runs the executable as a whole, once, rather than one process per
# test case: starting a process per case cost more than most cases. A long
# executable is split into SHARDS parts (GoogleTest's own sharding), each a
# CTest test of its own, so that `ctest -j` still spreads it over the cores.
# To run one case: `<executable> --gtest_filter=Suite.Case`.
function(verandel_add_test name)
  cmake_parse_arguments(ARG "" "LAYER;SHARDS" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_LAYER)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    if(folder MATCHES "^platform/([a-z]+)")
      set(folder platform_${CMAKE_MATCH_1})
    endif()
    string(REGEX REPLACE "/.*" "" folder "${folder}")
    if(folder STREQUAL "apps")
      set(ARG_LAYER verandel_programs)
    else()
      set(ARG_LAYER verandel_${folder})
    endif()
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LAYER} verandel_test_support ${ARG_LIBS}
    GTest::gtest GTest::gmock)
  if(ARG_SHARDS EQUAL 1)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 1800)
  else()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(i RANGE ${last})
      add_test(NAME ${name}/${i} COMMAND ${name})
      set_tests_properties(${name}/${i} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i}"
        TIMEOUT 1800)
    endforeach()
  endif()
endfunction()
