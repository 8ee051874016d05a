# The fuzz harnesses (fuzz/, built with KD_FUZZ): each one a libFuzzer program that feeds its
# input to one reader of outside input, through the entry point the program itself calls.
include_guard(GLOBAL)

# Builds every harness.
add_custom_target(kd_fuzzers)

# kd_add_fuzzer(<name> SOURCES <file>... [AREAS <area>...] [LIBS <lib>...] [SEEDS <folder>...])
# The harness program <name> (named fuzz_...), linked with libFuzzer's main and with the areas
# as a test links them, so that building it builds only the libraries it needs. Its seed
# folders (the harness folder's seeds/ unless told) start its corpus; build-fuzz/kd_fuzzers.txt
# lists every harness for tools/fuzz, one line "<name>\t<program>\t<seed folders, ;-separated>".
function(kd_add_fuzzer name)
    cmake_parse_arguments(F "" "" "SOURCES;AREAS;LIBS;SEEDS" ${ARGN})
    if(F_UNPARSED_ARGUMENTS OR NOT F_SOURCES)
        message(FATAL_ERROR "kd_add_fuzzer(${name}) takes SOURCES, and AREAS, LIBS and SEEDS")
    endif()
    if(NOT name MATCHES "^fuzz_")
        message(FATAL_ERROR "The fuzz harness ${name} is not named fuzz_...")
    endif()
    if(NOT F_SEEDS)
        set(F_SEEDS seeds)
    endif()
    set(seeds "")
    foreach(folder IN LISTS F_SEEDS)
        get_filename_component(folder "${folder}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        if(NOT IS_DIRECTORY "${folder}")
            message(FATAL_ERROR "The seed folder ${folder} of ${name} does not exist")
        endif()
        list(APPEND seeds "${folder}")
    endforeach()
    add_executable(${name} ${F_SOURCES})
    # fuzz/fuzz_start.h, the harnesses' shared start-up.
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/fuzz")
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    if(F_AREAS)
        kd_link_areas(${name} PRIVATE ${F_AREAS})
    endif()
    add_dependencies(kd_fuzzers ${name})
    get_property(listed GLOBAL PROPERTY KD_FUZZERS)
    if(NOT listed)
        cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL kd_write_fuzzer_list)
    endif()
    set_property(GLOBAL APPEND PROPERTY KD_FUZZERS ${name})
    set_property(GLOBAL PROPERTY KD_FUZZER_SEEDS_${name} ${seeds})
endfunction()

# Writes build-fuzz/kd_fuzzers.txt, the list of harnesses that tools/fuzz reads.
function(kd_write_fuzzer_list)
    get_property(fuzzers GLOBAL PROPERTY KD_FUZZERS)
    set(content "")
    foreach(name IN LISTS fuzzers)
        get_property(seeds GLOBAL PROPERTY KD_FUZZER_SEEDS_${name})
        list(JOIN seeds "\\;" seeds)
        string(APPEND content "${name}\t$<TARGET_FILE:${name}>\t${seeds}\n")
    endforeach()
    file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/kd_fuzzers.txt" CONTENT "${content}")
endfunction()
