# Helpers shared by the folders' CMakeLists.

# verandel_add_test(<name> SOURCES <files...> [LIBS <targets...>])
# Builds one GoogleTest executable that links the whole system and the test
# support library (its main() starts an offscreen QApplication), and registers
# its tests with CTest.
function(verandel_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE verandel_test_support verandel_system ${ARG_LIBS}
    GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
endfunction()
