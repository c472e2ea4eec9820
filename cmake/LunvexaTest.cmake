# lunvexa_add_test(<name> SOURCES <files...> LIBS <targets...>)
# Each test links only the libraries of the unit it tests.
# One QtTest executable per unit, registered with CTest and run under the offscreen platform.
function(lunvexa_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    target_compile_definitions(${name} PRIVATE LUNVEXA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
    add_test(NAME ${name} COMMAND ${name})
    set(environment QT_QPA_PLATFORM=offscreen)
    if(LUNVEXA_SANITIZE)
        # Leaks of the system libraries are suppressed by name, ours never.
        list(APPEND environment
            LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0
            UBSAN_OPTIONS=print_stacktrace=1)
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 120)
endfunction()
