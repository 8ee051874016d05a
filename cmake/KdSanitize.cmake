# The sanitizer build (tools/test --sanitize, in a build folder of its own): the programs, the
# build's own tools and the tests compile with gcc's AddressSanitizer and
# UndefinedBehaviorSanitizer, so a test fails on a use after free, an overflow, a leak or
# undefined behaviour that an optimized build runs over without a sign.
include_guard(GLOBAL)

# -O1 keeps the checked code close to the source lines that a report names and costs far less
# to run than -O0; -g1 gives the reports' stacks their file and line without full debug
# information. A finding of UndefinedBehaviorSanitizer ends the program, so it fails its test.
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer -O1 -g1)
add_link_options(-fsanitize=address,undefined)

# The checks slow a test down by two to four times: every test's time limit grows by
# KD_SANITIZE_TIMEOUT_FACTOR.
set(KD_SANITIZE_TIMEOUT_FACTOR 4 CACHE STRING "How many times longer a test may run in the sanitizer build")

# kd_sanitize_scale_timeouts(): multiplies the time limit of every test declared in the current
# folder (and has the tests on an X server record whole stacks); kd_add_test defers a call to
# the end of each folder that declares a test, so that the limits a folder sets after it are
# scaled too.
function(kd_sanitize_scale_timeouts)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        get_test_property(${test} TIMEOUT timeout)
        if(NOT timeout)
            # ctest's own limit for a test that sets none.
            set(timeout 1500)
        endif()
        math(EXPR timeout "${timeout} * ${KD_SANITIZE_TIMEOUT_FACTOR}")
        set_tests_properties(${test} PROPERTIES TIMEOUT ${timeout})
        # On an X server Qt loads Mesa's GL, whose code keeps no frame pointers: the quick
        # unwinder would cut the stack of what it allocates at its first frame, and the
        # suppressions (tools/sanitize/lsan.supp) need the whole stack to tell it from ours.
        if(test MATCHES "_xvfb")
            set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
                "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
        endif()
    endforeach()
endfunction()
