# GoogleTest from Debian's sources, built with the cross compiler.
enable_testing()
set(KVE_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest sources")
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory("${KVE_GTEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)

set(KVE_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix")

# kve_add_test(<name> SOURCES ... LIBRARIES ...): one test program of a layer,
# registered with ctest and run through Wine in the build tree's own prefix.
function(kve_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBRARIES} GTest::gmock GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT 600
        ENVIRONMENT "WINEPREFIX=${KVE_WINEPREFIX};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
endfunction()

# Starts a program on a Wine desktop of its own and returns its exit code, so
# that its windows do not depend on the prefix's default desktop.
add_executable(kve_own_desktop_launcher ${CMAKE_CURRENT_LIST_DIR}/OwnDesktopLauncher.cpp)
target_link_options(kve_own_desktop_launcher PRIVATE -static)
target_include_directories(kve_own_desktop_launcher PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(kve_own_desktop_launcher PROPERTIES
    OUTPUT_NAME OwnDesktopLauncher RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-fixtures)

# kve_add_gui_test(<name> SOURCES ... LIBRARIES ...): a test program that
# creates windows. It runs through scripts/run-with-xvfb, which starts an Xvfb
# display of its own for the Wine process and stops it afterwards, on a
# desktop of its own (kve_own_desktop_launcher).
function(kve_add_gui_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBRARIES} GTest::gmock GTest::gtest_main)
    add_dependencies(${name} kve_own_desktop_launcher)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/run-with-xvfb
             wine $<TARGET_FILE:kve_own_desktop_launcher> $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
        TIMEOUT 600
        ENVIRONMENT "WINEPREFIX=${KVE_WINEPREFIX};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
endfunction()

# The dependency table: every include of every tracked source against the DEPS
# file of its folder (scripts/check-deps), and the checker's own cases. Both
# run on the host.
add_test(NAME include_dependencies COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-deps ${PROJECT_SOURCE_DIR})
add_test(NAME include_dependencies_checker COMMAND ${PROJECT_SOURCE_DIR}/scripts/tests/check-deps-test)
# The OpenSSL source step of scripts/setup, against a stand-in archive.
add_test(NAME openssl_source COMMAND ${PROJECT_SOURCE_DIR}/scripts/tests/openssl-source-test)
# Stripping the staged folder, on a small program and DLL of its own; the
# stripped program runs in the tests' prefix.
add_test(NAME stage_strip COMMAND ${PROJECT_SOURCE_DIR}/scripts/tests/stage-strip-test)
set_tests_properties(stage_strip PROPERTIES
    ENVIRONMENT "WINEPREFIX=${KVE_WINEPREFIX};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
# A crash under the tests' prefix ends its process at once, with and without a
# display (scripts/wine-prefix starts no crash debugger).
add_test(NAME crash_exit COMMAND ${PROJECT_SOURCE_DIR}/scripts/tests/crash-exit-test)
set_tests_properties(crash_exit PROPERTIES
    TIMEOUT 600
    ENVIRONMENT "WINEPREFIX=${KVE_WINEPREFIX};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
