# Every subsystem folder is one static library made of all its sources, so a
# new file never needs an edit of a shared CMake file.
function(add_subsystem name)
    cmake_parse_arguments(SUB "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT srcs)
        # A folder of headers alone is an interface library.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${SUB_DEPS})
        return()
    endif()
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${SUB_DEPS} PRIVATE ${SUB_PRIVATE_DEPS})
endfunction()

# One test program per subsystem folder under tests/, labelled with the
# subsystem so `ctest -L foundation` runs just that part. The tests that
# THREADS names (a test filter: "Suite*:Other*") are labelled
# `<subsystem>:threads` instead: a discovered test keeps one label only, and
# `ctest -L` matches a pattern, so both `-L foundation` and `-L threads`
# (the set the thread sanitizer checks in CI) find them.
function(add_subsystem_tests name)
    cmake_parse_arguments(T "" "THREADS" "DEPS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    # The tests of an sdl/ folder need the SDL backend, built only with it.
    if(NOT PLAYER_SDL)
        list(FILTER srcs EXCLUDE REGEX "/sdl/")
    endif()
    if(NOT srcs)
        return()
    endif()
    add_executable(test_${name} ${srcs})
    target_link_libraries(test_${name} PRIVATE ${T_DEPS} testsupport
                          GTest::gtest GTest::gmock GTest::gtest_main)
    # A parametrised case is named by its name generator alone; its value,
    # printed, stays out of the ctest name.
    if(NOT T_THREADS)
        gtest_discover_tests(test_${name}
            NO_PRETTY_VALUES
            PROPERTIES LABELS ${name}
            DISCOVERY_TIMEOUT 60)
        return()
    endif()
    gtest_discover_tests(test_${name} TEST_FILTER "-${T_THREADS}"
        NO_PRETTY_VALUES
        PROPERTIES LABELS ${name}
        DISCOVERY_TIMEOUT 60)
    gtest_discover_tests(test_${name} TEST_FILTER "${T_THREADS}"
        NO_PRETTY_VALUES
        PROPERTIES LABELS ${name}:threads
        DISCOVERY_TIMEOUT 60)
endfunction()
