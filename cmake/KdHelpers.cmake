# Build helpers shared by every area, test and benchmark.
include_guard(GLOBAL)

option(KD_UNITY_BUILD "Compile the sources of each area library in batches" ON)
set(KD_UNITY_BATCH_SIZE 32 CACHE STRING "Sources in one batch of a unity build")
# A build folder configured when 16 was the default moves to 32, so that its batches, and
# so the file-local names that clash in them, are those of a fresh clone's.
if(KD_UNITY_BATCH_SIZE EQUAL 16)
    set(KD_UNITY_BATCH_SIZE 32 CACHE STRING "Sources in one batch of a unity build" FORCE)
endif()

# Adds every immediate subdirectory of the current source directory that has a
# CMakeLists.txt, except those named in the arguments.
function(kd_add_subdirectories)
    file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*")
    list(SORT children)
    foreach(child IN LISTS children)
        get_filename_component(child_name "${child}" NAME)
        if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt" AND NOT child_name IN_LIST ARGN)
            add_subdirectory("${child}")
        endif()
    endforeach()
endfunction()

# Areas and how programs link them.
#
# Every area is a shared library kd_<name> with an interface target kd_<name>_usage that
# carries what compiling against it needs (include folders, the libraries it names, the
# usage of the areas it builds on). An area's library links the areas it declares, so that
# they are loaded, and their objects constructed, before its own. A program or test links
# the closure of the areas it asks for, and every one of them is loaded even when the
# program calls nothing in it, so that objects which only register themselves (JSON value
# types, topics, administration pages, resources) are there. Shared libraries keep each
# area's code once on disk instead of once in every one of the many test programs.

# kd_area_usage(<name> [AREAS <area>...] [LIBS <lib>...] [HEADERS <header>...]): declares
# kd_<name>_usage.
#
# Each area has include roots of its own in the build folder, holding links to its headers
# under their paths below src/: "public" for everything another area may include, and
# "private" for the headers named *_p.h, which only the area's own sources see. An area's
# usage exports only its public root, so an include of a header of an area that is not
# declared, directly or through the areas declared, is not found by the compiler.
function(kd_area_usage name)
    cmake_parse_arguments(U "" "" "AREAS;LIBS;HEADERS" ${ARGN})
    set(root "${PROJECT_BINARY_DIR}/area_include/${name}")
    file(REMOVE_RECURSE "${root}")
    file(MAKE_DIRECTORY "${root}/public" "${root}/private")
    foreach(header IN LISTS U_HEADERS)
        file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}/src" "${header}")
        if(header MATCHES "_p\\.h$")
            set(link "${root}/private/${relative}")
        else()
            set(link "${root}/public/${relative}")
        endif()
        get_filename_component(folder "${link}" DIRECTORY)
        file(MAKE_DIRECTORY "${folder}")
        file(CREATE_LINK "${header}" "${link}" SYMBOLIC)
    endforeach()
    add_library(kd_${name}_usage INTERFACE)
    target_include_directories(kd_${name}_usage INTERFACE "${root}/public" "${PROJECT_BINARY_DIR}/generated")
    target_link_libraries(kd_${name}_usage INTERFACE ${U_LIBS})
    foreach(area IN LISTS U_AREAS)
        target_link_libraries(kd_${name}_usage INTERFACE kd_${area}_usage)
    endforeach()
    set_property(GLOBAL PROPERTY KD_AREA_DEPENDENCIES_${name} ${U_AREAS})
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    set_property(GLOBAL PROPERTY KD_AREA_FOLDER_${name} "${folder}")
    get_property(listed GLOBAL PROPERTY KD_AREAS)
    if(NOT listed)
        cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL kd_write_area_list)
    endif()
    set_property(GLOBAL APPEND PROPERTY KD_AREAS ${name})
endfunction()

# kd_area_library_properties(<name> [<area>...]): the shared library kd_<name> links the areas
# it builds on. Its sources compile exactly as they would for a static library (no export
# macro of its own), and every symbol stays visible, as the areas call each other directly.
function(kd_area_library_properties name)
    set_target_properties(kd_${name} PROPERTIES DEFINE_SYMBOL "")
    foreach(area IN LISTS ARGN)
        target_link_libraries(kd_${name} PRIVATE kd_${area})
    endforeach()
endfunction()

# Writes kd_areas.json into the build folder: each area's folder, the paths its library
# leaves out and the areas it declares, for tools/check_areas.
function(kd_write_area_list)
    get_property(areas GLOBAL PROPERTY KD_AREAS)
    set(entries "")
    foreach(area IN LISTS areas)
        get_property(folder GLOBAL PROPERTY KD_AREA_FOLDER_${area})
        get_property(dependencies GLOBAL PROPERTY KD_AREA_DEPENDENCIES_${area})
        get_property(excluded GLOBAL PROPERTY KD_AREA_EXCLUDE_${area})
        set(json "{}")
        string(JSON json SET "${json}" folder "\"${folder}\"")
        set(list "[]")
        foreach(dependency IN LISTS dependencies)
            string(JSON length LENGTH "${list}")
            string(JSON list SET "${list}" ${length} "\"${dependency}\"")
        endforeach()
        string(JSON json SET "${json}" areas "${list}")
        set(list "[]")
        foreach(pattern IN LISTS excluded)
            string(REPLACE "\\" "\\\\" pattern "${pattern}")
            string(JSON length LENGTH "${list}")
            string(JSON list SET "${list}" ${length} "\"${pattern}\"")
        endforeach()
        string(JSON json SET "${json}" exclude "${list}")
        list(APPEND entries "\"${area}\": ${json}")
    endforeach()
    list(JOIN entries ",\n" joined)
    file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/kd_areas.json"
        CONTENT "{\"source_dir\": \"${PROJECT_SOURCE_DIR}\", \"areas\": {\n${joined}\n}}\n" @ONLY)
endfunction()

# The areas named and every area they build on.
function(kd_area_closure out)
    set(pending ${ARGN})
    set(closure "")
    while(pending)
        list(POP_FRONT pending area)
        if(NOT area IN_LIST closure)
            list(APPEND closure ${area})
            get_property(dependencies GLOBAL PROPERTY KD_AREA_DEPENDENCIES_${area})
            list(APPEND pending ${dependencies})
        endif()
    endwhile()
    set(${out} ${closure} PARENT_SCOPE)
endfunction()

function(kd_finalize_area_links target)
    get_property(requested TARGET ${target} PROPERTY KD_LINKED_AREAS)
    kd_area_closure(closure ${requested})
    set(libraries "")
    foreach(area IN LISTS closure)
        if(NOT TARGET kd_${area})
            message(FATAL_ERROR "${target} asks for the area '${area}', which does not exist")
        endif()
        list(APPEND libraries kd_${area})
    endforeach()
    target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
    target_link_libraries(${target} PRIVATE ${libraries})
endfunction()

# kd_link_areas(<target> <scope> <area>...): links a program or test with the areas and
# everything they build on. The scope is kept for readability; programs link privately.
function(kd_link_areas target scope)
    foreach(area IN LISTS ARGN)
        target_link_libraries(${target} PRIVATE kd_${area}_usage)
    endforeach()
    get_property(already TARGET ${target} PROPERTY KD_LINKED_AREAS)
    if(NOT already)
        # The closure is known only once every area is declared: finish at the end of the project.
        # (Deferred arguments are expanded when the call runs, so the name is spelled out now.)
        cmake_language(EVAL CODE
            "cmake_language(DEFER DIRECTORY \"${PROJECT_SOURCE_DIR}\" CALL kd_finalize_area_links \"${target}\")")
    endif()
    set_property(TARGET ${target} APPEND PROPERTY KD_LINKED_AREAS ${ARGN})
endfunction()

# kd_add_area(<name> [EXCLUDE <regex on the relative path>...] [AREAS <area>...] [LIBS <lib>...]
#             [PRIVATE_LIBS <lib>...] [PCH <header>...] [ALONE <regex on the relative path>...])
# One shared library per area: every source below the current directory
# (except paths matching EXCLUDE) goes into kd_<name>.
#
# With KD_UNITY_BUILD the area's sources compile in batches of KD_UNITY_BATCH_SIZE, each batch
# one translation unit, so that the headers they share are read once a batch. A source whose
# file-local names clash with those of another source of its area compiles on its own: ALONE
# names it.
function(kd_add_area name)
    cmake_parse_arguments(A "" "" "EXCLUDE;AREAS;LIBS;PRIVATE_LIBS;PCH;ALONE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
        "${CMAKE_CURRENT_SOURCE_DIR}/*.ui" "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
    # EXCLUDE patterns match paths relative to the area's folder.
    set(kept "")
    foreach(source IN LISTS sources)
        file(RELATIVE_PATH relative "${CMAKE_CURRENT_SOURCE_DIR}" "${source}")
        set(excluded FALSE)
        foreach(pattern IN LISTS A_EXCLUDE)
            if(relative MATCHES "${pattern}")
                set(excluded TRUE)
            endif()
        endforeach()
        if(NOT excluded)
            list(APPEND kept "${source}")
        endif()
    endforeach()
    set(sources ${kept})
    set(headers ${sources})
    list(FILTER headers INCLUDE REGEX "\\.h$")
    kd_area_usage(${name} AREAS ${A_AREAS} LIBS ${A_LIBS} HEADERS ${headers})
    set_property(GLOBAL PROPERTY KD_AREA_EXCLUDE_${name} ${A_EXCLUDE})
    add_library(kd_${name} SHARED ${sources})
    kd_area_library_properties(${name} ${A_AREAS})
    target_include_directories(kd_${name} PRIVATE "${PROJECT_BINARY_DIR}/area_include/${name}/private")
    # Re-run moc when the globbed file list changes: Ninja's autogen step depends only on
    # the headers it scanned before, so a header added to an existing build folder would
    # never be moc'd. Dropping its timestamp makes it run again.
    set(source_list "${CMAKE_CURRENT_BINARY_DIR}/kd_${name}_sources.txt")
    set(previous_sources "")
    if(EXISTS "${source_list}")
        file(READ "${source_list}" previous_sources)
    endif()
    if(NOT previous_sources STREQUAL "${sources}")
        file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/kd_${name}_autogen/timestamp")
        file(WRITE "${source_list}" "${sources}")
    endif()
    target_link_libraries(kd_${name} PUBLIC kd_${name}_usage PRIVATE ${A_PRIVATE_LIBS})
    add_dependencies(kd_${name} kd_check_areas)
    # A precompiled header pays only where many translation units read it: an area compiled
    # in batches has a handful, fewer than it takes to make up for building the header.
    if(A_PCH AND NOT KD_UNITY_BUILD)
        target_precompile_headers(kd_${name} PRIVATE ${A_PCH})
    endif()
    kd_unity_build(kd_${name} "${CMAKE_CURRENT_SOURCE_DIR}" ${A_ALONE})
endfunction()

# kd_unity_build(<target> <folder> [<regex on the path relative to folder>...]): compiles the
# target's sources in batches (see kd_add_area); the sources matching a pattern compile alone.
function(kd_unity_build target folder)
    if(NOT KD_UNITY_BUILD)
        return()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KD_UNITY_BATCH_SIZE})
    kd_mocs_in_batch(${target})
    if(NOT ARGN)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
        get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${folder}")
        file(RELATIVE_PATH relative "${folder}" "${source}")
        foreach(pattern IN LISTS ARGN)
            if(relative MATCHES "${pattern}")
                set_source_files_properties("${source}" TARGET_DIRECTORY ${target}
                    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
        endforeach()
    endforeach()
endfunction()

# kd_mocs_in_batch(<target>): the target's moc output compiles in its last batch instead of
# in a translation unit of its own. AUTOMOC gathers the moc files of the headers in
# mocs_compilation.cpp, which CMake keeps out of the batches; that file reads every header
# of the area once more, which costs about as much as a batch. A source of the target that
# only includes it joins the batches, and the file itself is no longer compiled on its own.
function(kd_mocs_in_batch target)
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
        return()
    endif()
    get_target_property(binary_dir ${target} BINARY_DIR)
    get_target_property(autogen_dir ${target} AUTOGEN_BUILD_DIR)
    if(NOT autogen_dir)
        set(autogen_dir "${binary_dir}/${target}_autogen")
    endif()
    set_source_files_properties("${autogen_dir}/mocs_compilation.cpp" TARGET_DIRECTORY ${target}
        PROPERTIES HEADER_FILE_ONLY ON)
    # Included by a path relative to this file, so that the compile line of a clone in
    # another folder is the same.
    file(RELATIVE_PATH mocs "${binary_dir}" "${autogen_dir}/mocs_compilation.cpp")
    set(wrapper "${binary_dir}/${target}_mocs_in_batch.cpp")
    file(CONFIGURE OUTPUT "${wrapper}"
        CONTENT "// The moc output of ${target}, compiled in its last batch.\n#include \"${mocs}\"\n")
    set_source_files_properties("${wrapper}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_AUTOGEN ON)
    target_sources(${target} PRIVATE "${wrapper}")
endfunction()

# Common ground of every test: Qt Test and the test support library.
# kd_add_test(<name> SOURCES <file>... [AREAS <area>...] [LIBS <lib>...]
#             [ENVIRONMENT <VAR=value>...] [LABELS <label>...] [TIMEOUT <seconds>] [ALONE])
#
# Below a folder that calls kd_group_tests(), the test's sources compile in a batch with
# those of other tests of the folder (see kd_group_tests); ALONE compiles them on their own,
# for a test whose file-local names clash with another test's. Either way <name> is the
# test's program, its ctest name and the target that later lines name.
function(kd_add_test name)
    cmake_parse_arguments(T "ALONE" "TIMEOUT" "SOURCES;AREAS;LIBS;ENVIRONMENT;LABELS" ${ARGN})
    get_property(group DIRECTORY PROPERTY KD_TEST_GROUP)
    if(group AND NOT T_ALONE AND KD_UNITY_BUILD)
        # The sources are given in kd_finish_test_group, once every test of the group is known.
        add_executable(${name})
        set(sources "")
        foreach(source IN LISTS T_SOURCES)
            get_filename_component(source "${source}" ABSOLUTE)
            list(APPEND sources "${source}")
        endforeach()
        set_property(TARGET ${name} PROPERTY KD_TEST_SOURCES ${sources})
        set_property(GLOBAL APPEND PROPERTY KD_TEST_GROUP_MEMBERS_${group} ${name})
    else()
        add_executable(${name} ${T_SOURCES})
        kd_test_program_alone(${name})
    endif()
    target_link_libraries(${name} PRIVATE kd_test_support Qt6::Test ${T_LIBS})
    kd_link_areas(${name} PRIVATE ${T_AREAS})
    add_test(NAME ${name} COMMAND ${name})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    # Every test checks that a relayout which trusts the edit marks finds nothing unmarked
    # changed, and that what the layout takes over from an earlier step is what it would
    # compute afresh (see notationLayoutChecked).
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=*.debug=false;KD_NOTATION_EDIT_MARKS_CHECK=1;${T_ENVIRONMENT}"
        LABELS "${T_LABELS}")
    get_property(scaling DIRECTORY PROPERTY KD_SANITIZE_TIMEOUTS_SCALED)
    if(KD_SANITIZE AND NOT scaling)
        set_property(DIRECTORY PROPERTY KD_SANITIZE_TIMEOUTS_SCALED ON)
        cmake_language(DEFER CALL kd_sanitize_scale_timeouts)
    endif()
endfunction()

# A test program compiled from its own sources.
function(kd_test_program_alone name)
    target_precompile_headers(${name} REUSE_FROM kd_test_support)
    kd_test_compile_options(${name})
endfunction()

# kd_group_tests(): the tests that kd_add_test declares below the current folder compile in
# batches. A test's own sources are only its part of the CMake grouping: they stay in their
# folder, and a new test's line is the usual kd_add_test.
#
# Each batch of up to KD_TEST_BATCH_SIZE tests is one object library, whose test sources
# compile as one translation unit (one parse of the headers they share, one instantiation of
# the templates they share, one moc step). Each test keeps its own program, named as the
# test: it links the batch's objects (so also what the batch's other tests link) and a
# main() that runs the test its own file name names (tests/support/grouped_tests). So ctest
# names, labels, environments, timeouts, screenshots and later lines that name the target
# are as for a test compiled alone, and a clash between two sources of a batch is an error
# of the compiler, never a silent merge.
#
# A test compiles alone when its main source is not <name>.cpp with QTEST_MAIN or a variant
# of it (its own main()), without KD_UNITY_BUILD, or with ALONE in kd_add_test: for a clash
# that the planner (tools/test_batches, below) does not see.
set(KD_TEST_BATCH_SIZE 8 CACHE STRING "Test programs whose sources compile as one batch")
define_property(DIRECTORY PROPERTY KD_TEST_GROUP INHERITED
    BRIEF_DOCS "The group of the tests below this folder" FULL_DOCS "Set by kd_group_tests().")

function(kd_group_tests)
    file(RELATIVE_PATH group "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(MAKE_C_IDENTIFIER "${group}" group)
    set_property(DIRECTORY PROPERTY KD_TEST_GROUP ${group})
    cmake_language(EVAL CODE "cmake_language(DEFER CALL kd_finish_test_group \"${group}\")")
endfunction()

# The batches are planned by tools/test_batches from the tests' sources and definitions, each
# time CMake runs: a test joins the first batch with room whose sources declare none of the
# names its own sources declare at file level, and whose definitions agree with its own.
function(kd_finish_test_group group)
    get_property(members GLOBAL PROPERTY KD_TEST_GROUP_MEMBERS_${group})
    set(lines "")
    foreach(name IN LISTS members)
        get_target_property(sources ${name} KD_TEST_SOURCES)
        # A test that links a target the group's folder does not see (one imported in the
        # test's own folder) compiles alone.
        get_target_property(libraries ${name} LINK_LIBRARIES)
        set(hidden FALSE)
        foreach(library IN LISTS libraries)
            if(library MATCHES "::" AND NOT library MATCHES "^\\$<" AND NOT TARGET ${library})
                set(hidden TRUE)
            endif()
        endforeach()
        if(hidden)
            target_sources(${name} PRIVATE ${sources})
            kd_test_program_alone(${name})
            continue()
        endif()
        get_target_property(definitions ${name} COMPILE_DEFINITIONS)
        if(NOT definitions)
            set(definitions "")
        endif()
        string(APPEND lines "${name}\t${definitions}\t${sources}\n")
    endforeach()
    set(plan_input "${PROJECT_BINARY_DIR}/kd_test_batches_${group}.txt")
    file(WRITE "${plan_input}" "${lines}")
    execute_process(COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/tools/test_batches"
            "${plan_input}" ${KD_TEST_BATCH_SIZE} "${PROJECT_SOURCE_DIR}/tests/support"
        OUTPUT_VARIABLE plan RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "tools/test_batches could not plan the batches of ${group}")
    endif()
    kd_apply_batch_plan(${group} "${plan}" KD_TEST_SOURCES kd_test_program_alone kd_add_test_batch)
endfunction()

# kd_apply_batch_plan(<group> <plan> <sources property> <alone action> <batch function>): carries
# out the plan that tools/test_batches wrote, one "<batch> <program>" line a program. A program
# planned "alone" gets the sources its <sources property> holds and then <alone action>(<program>)
# when an action is named; the programs of each other batch go, in the plan's order, to
# <batch function>(<group>_<batch> <programs>).
function(kd_apply_batch_plan group plan sources_property alone_action batch_function)
    string(REGEX REPLACE "\n$" "" plan "${plan}")
    string(REPLACE "\n" ";" plan "${plan}")
    set(batches "")
    foreach(entry IN LISTS plan)
        string(REPLACE " " ";" entry "${entry}")
        list(GET entry 0 batch)
        list(GET entry 1 name)
        if(batch STREQUAL "alone")
            get_target_property(sources ${name} ${sources_property})
            target_sources(${name} PRIVATE ${sources})
            if(alone_action)
                cmake_language(CALL ${alone_action} ${name})
            endif()
        else()
            list(APPEND batches ${batch})
            list(APPEND batch_${batch} ${name})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES batches)
    foreach(batch IN LISTS batches)
        cmake_language(CALL ${batch_function} ${group}_${batch} "${batch_${batch}}")
    endforeach()
endfunction()

# kd_add_test_batch(<batch> <test>...): the object library kd_test_batch_<batch> compiles the
# tests' sources as one translation unit with everything the tests ask for; each test's
# program links it.
function(kd_add_test_batch batch tests)
    set(target kd_test_batch_${batch})
    add_library(${target} OBJECT)
    target_link_libraries(${target} PRIVATE kd_test_support Qt6::Test)
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/grouped_tests")
    set(areas "")
    foreach(name IN LISTS tests)
        get_target_property(sources ${name} KD_TEST_SOURCES)
        target_sources(${target} PRIVATE ${sources})
        foreach(property LINK_LIBRARIES COMPILE_DEFINITIONS INCLUDE_DIRECTORIES COMPILE_OPTIONS
                MANUALLY_ADDED_DEPENDENCIES KD_LINKED_AREAS AUTOUIC_SEARCH_PATHS)
            get_target_property(values ${name} ${property})
            if(NOT values)
                continue()
            endif()
            if(property STREQUAL "LINK_LIBRARIES")
                target_link_libraries(${target} PRIVATE ${values})
            elseif(property STREQUAL "COMPILE_DEFINITIONS")
                target_compile_definitions(${target} PRIVATE ${values})
            elseif(property STREQUAL "INCLUDE_DIRECTORIES")
                target_include_directories(${target} PRIVATE ${values})
            elseif(property STREQUAL "COMPILE_OPTIONS")
                target_compile_options(${target} PRIVATE ${values})
            elseif(property STREQUAL "MANUALLY_ADDED_DEPENDENCIES")
                add_dependencies(${target} ${values})
            elseif(property STREQUAL "AUTOUIC_SEARCH_PATHS")
                set_property(TARGET ${target} APPEND PROPERTY AUTOUIC_SEARCH_PATHS ${values})
            else()
                list(APPEND areas ${values})
            endif()
        endforeach()
    endforeach()
    if(areas)
        list(REMOVE_DUPLICATES areas)
        kd_link_areas(${target} PRIVATE ${areas})
    endif()
    target_precompile_headers(${target} REUSE_FROM kd_test_support)
    kd_test_compile_options(${target})
    # A batch includes each source by its absolute path, which __FILE__ (Qt Test's main) would
    # carry into the preprocessed text and so out of another clone's compiler cache: it names
    # the source from the checkout instead, as a test compiled alone has it.
    target_compile_options(${target} PRIVATE "-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=")
    # Every header the sources include comes first, before any source (so a using-directive
    # of one source reaches no header): tools/test_batches writes them, from the sources as they
    # are at each build, into a header that comes after Qt Test's main.
    set(all_sources "")
    foreach(name IN LISTS tests)
        get_target_property(sources ${name} KD_TEST_SOURCES)
        list(APPEND all_sources ${sources})
    endforeach()
    list(FILTER all_sources INCLUDE REGEX "\\.cpp$")
    set(headers_folder "${CMAKE_CURRENT_BINARY_DIR}/kd_test_batches")
    set(headers "${headers_folder}/${target}_headers.h")
    add_custom_command(OUTPUT "${headers}"
        COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/tools/test_batches" --headers "${headers}" ${all_sources}
        DEPENDS "${PROJECT_SOURCE_DIR}/tools/test_batches" ${all_sources}
        COMMENT "Headers of ${target}" VERBATIM)
    set_source_files_properties("${headers}" PROPERTIES SKIP_AUTOGEN ON)
    target_sources(${target} PRIVATE "${headers}")
    target_include_directories(${target} PRIVATE "${headers_folder}")
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0
        UNITY_BUILD_CODE_BEFORE_INCLUDE "#include \"grouped_test_main.h\"\n#include \"${target}_headers.h\"")
    foreach(name IN LISTS tests)
        target_sources(${name} PRIVATE $<TARGET_OBJECTS:kd_grouped_test_program>)
        target_link_libraries(${name} PRIVATE ${target})
        set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    endforeach()
endfunction()

# kd_test_compile_options(<target>): how a test program's own sources compile. They are checked,
# not timed, so they are optimised at -Og, which compiles in about half the time of the build
# type's -O3 (a test's code is mostly Qt Test's templates) and keeps the compiler's flow
# warnings; the area libraries they test keep the build type's optimisation. The list of moc
# outputs that AUTOMOC compiles is mostly empty in a test, and loading the shared precompiled
# header costs more than compiling it: it compiles without.
function(kd_test_compile_options target)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Og>)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp"
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# kd_add_scaled_screenshot_runs(<test> FUNCTIONS <function>...): the test's screenshot
# functions again on an X server (xvfb-run) at interface scale factors 1, 1.5 and 2, as
# <test>_xvfb_x<factor>; the offscreen run keeps running every function. The test saves its
# screenshots beside its program, named with the suffix KD_SCREENSHOT_SUFFIX, which it reads
# through kdScreenshotSuffix() (tests/support/screenshot_suffix.h): every run is given the
# functions named here, and a function not named that reads the suffix fails the test. A
# function named that the test does not have fails the X server runs. Nothing without
# xvfb-run.
function(kd_add_scaled_screenshot_runs name)
    cmake_parse_arguments(S "" "" "FUNCTIONS" ${ARGN})
    if(NOT S_FUNCTIONS OR S_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "kd_add_scaled_screenshot_runs(${name}) takes FUNCTIONS and the test's screenshot functions")
    endif()
    list(JOIN S_FUNCTIONS "," functions)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "KD_SCREENSHOT_FUNCTIONS=${functions}")
    find_program(KD_XVFB_RUN xvfb-run)
    if(NOT KD_XVFB_RUN)
        return()
    endif()
    foreach(factor 1 1.5 2)
        add_test(NAME ${name}_xvfb_x${factor}
            COMMAND ${KD_XVFB_RUN} -a -s "-screen 0 1920x1080x24 -dpi 96" $<TARGET_FILE:${name}> ${S_FUNCTIONS})
        set_tests_properties(${name}_xvfb_x${factor} PROPERTIES TIMEOUT 300
            ENVIRONMENT "QT_QPA_PLATFORM=xcb;QT_FONT_DPI=96;QT_SCALE_FACTOR=${factor};QT_LOGGING_RULES=*.debug=false;KD_SCREENSHOT_SUFFIX=_x${factor};KD_SCREENSHOT_FUNCTIONS=${functions}")
    endforeach()
endfunction()

# kd_path_definitions(<target> <scope> <NAME> <path> [<NAME> <path>...]): each NAME a string
# literal naming a path that a test or benchmark reads at run time, through kdTestPath() of
# tests/support/test_paths.h (whose folder the target gets). A path in the build folder is
# written "build:<relative>", one in the source folder "source:<relative>", any other as it
# is: compile lines then name neither folder, and a clone in another folder reuses what the
# compiler cache holds. A path may be a generator expression ($<TARGET_FILE:x>).
function(kd_path_definitions target scope)
    set(pairs ${ARGN})
    list(LENGTH pairs count)
    math(EXPR odd "${count} % 2")
    if(count EQUAL 0 OR odd)
        message(FATAL_ERROR "kd_path_definitions(${target}) takes pairs of a name and a path")
    endif()
    set(build "${CMAKE_BINARY_DIR}")
    set(source "${CMAKE_SOURCE_DIR}")
    set(definitions "")
    while(pairs)
        list(POP_FRONT pairs name path)
        if(path MATCHES "\\$<")
            # Known only at generation time; the build folder is tested first, as it may lie
            # in the source folder.
            set(in_build "$<PATH:IS_PREFIX,NORMALIZE,${build},${path}>")
            set(in_source "$<PATH:IS_PREFIX,NORMALIZE,${source},${path}>")
            set(from_build "build:$<PATH:RELATIVE_PATH,${path},${build}>")
            set(from_source "source:$<PATH:RELATIVE_PATH,${path},${source}>")
            set(value "$<IF:${in_build},${from_build},$<IF:${in_source},${from_source},${path}>>")
        else()
            cmake_path(IS_PREFIX build "${path}" NORMALIZE in_build)
            cmake_path(IS_PREFIX source "${path}" NORMALIZE in_source)
            if(in_build)
                file(RELATIVE_PATH relative "${build}" "${path}")
                set(value "build:${relative}")
            elseif(in_source)
                file(RELATIVE_PATH relative "${source}" "${path}")
                set(value "source:${relative}")
            else()
                set(value "${path}")
            endif()
        endif()
        list(APPEND definitions "${name}=\"${value}\"")
    endwhile()
    target_compile_definitions(${target} ${scope} ${definitions})
    target_include_directories(${target} ${scope} "${PROJECT_SOURCE_DIR}/tests/support")
endfunction()

# kd_use_packaged_database(<target>): the test or benchmark opens copies of the packaged
# database through tests/support/packaged_database (the library kd_packaged_test_database,
# compiled once for all of them), so it waits for the database resource file.
function(kd_use_packaged_database target)
    target_link_libraries(${target} PRIVATE kd_packaged_test_database)
    add_dependencies(${target} kd_database_pack)
endfunction()

# kd_add_benchmark(<name> SOURCES <file>... [AREAS <area>...] [LIBS <lib>...] [ALONE]
#                  [SMOKE_ARGS <argument>...] [WAITS])
#
# <build>/kd_benchmarks.txt lists every benchmark program for tools/bench_smoke, one line
# "<name>\t<program>\t<computes|waits>\t<smoke arguments, ;-separated>": SMOKE_ARGS are the
# arguments of the smoke run's one short pass (a program's own sizes, a filter), given after
# its least time. WAITS marks a program that spends its time waiting on a clock (real-time
# playback, a service's delays) rather than computing: the smoke run starts it beside the
# others, outside its count of programs at a time.
#
# Below a folder that calls kd_group_benchmarks(), the benchmark's sources compile in a batch
# with those of other benchmarks of the folder (see kd_group_benchmarks); ALONE compiles them on
# their own, for a benchmark whose file-local names clash with another's. Either way <name> is
# the benchmark's program and the target that later lines name.
function(kd_add_benchmark name)
    cmake_parse_arguments(B "ALONE;WAITS" "" "SOURCES;AREAS;LIBS;SMOKE_ARGS" ${ARGN})
    get_property(listed GLOBAL PROPERTY KD_BENCHMARKS)
    if(NOT listed)
        cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL kd_write_benchmark_list)
    endif()
    set_property(GLOBAL APPEND PROPERTY KD_BENCHMARKS ${name})
    set_property(GLOBAL PROPERTY KD_BENCHMARK_SMOKE_ARGS_${name} ${B_SMOKE_ARGS})
    set_property(GLOBAL PROPERTY KD_BENCHMARK_WAITS_${name} ${B_WAITS})
    get_property(group DIRECTORY PROPERTY KD_BENCHMARK_GROUP)
    if(group AND NOT B_ALONE AND KD_UNITY_BUILD)
        # The sources are given in kd_finish_benchmark_group, once every benchmark of the group
        # is known.
        add_executable(${name})
        set(sources "")
        foreach(source IN LISTS B_SOURCES)
            get_filename_component(source "${source}" ABSOLUTE)
            list(APPEND sources "${source}")
        endforeach()
        set_property(TARGET ${name} PROPERTY KD_BENCHMARK_SOURCES ${sources})
        set_property(GLOBAL APPEND PROPERTY KD_BENCHMARK_GROUP_MEMBERS_${group} ${name})
    else()
        add_executable(${name} ${B_SOURCES})
    endif()
    # Benchmarks read the tests' fixtures, which find their files through tests/support's path helper.
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/bench" "${PROJECT_SOURCE_DIR}/tests/support")
    target_link_libraries(${name} PRIVATE benchmark::benchmark ${B_LIBS})
    kd_link_areas(${name} PRIVATE ${B_AREAS})
    add_dependencies(kd_benchmarks ${name})
endfunction()

# Writes <build>/kd_benchmarks.txt, the list of benchmark programs that tools/bench_smoke reads.
function(kd_write_benchmark_list)
    get_property(benchmarks GLOBAL PROPERTY KD_BENCHMARKS)
    set(content "")
    foreach(name IN LISTS benchmarks)
        get_property(arguments GLOBAL PROPERTY KD_BENCHMARK_SMOKE_ARGS_${name})
        get_property(waits GLOBAL PROPERTY KD_BENCHMARK_WAITS_${name})
        if(waits)
            set(kind waits)
        else()
            set(kind computes)
        endif()
        string(APPEND content "${name}\t$<TARGET_FILE:${name}>\t${kind}\t${arguments}\n")
    endforeach()
    file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/kd_benchmarks.txt" CONTENT "${content}")
endfunction()

# kd_group_benchmarks(): the benchmarks that kd_add_benchmark declares below the current folder
# compile in batches of up to KD_BENCHMARK_BATCH_SIZE, planned as the tests' batches are
# (tools/test_batches --benchmarks): one object library a batch, whose sources compile as one
# translation unit, built at the build type's optimisation as every benchmark is. Each
# benchmark keeps its own program, named as the benchmark: it links the batch's objects and a
# main() (bench/grouped_benchmarks) that registers only the benchmarks of the program's own
# sources and runs the program's own main(), so its list of benchmarks is that of a program
# built alone. A benchmark compiles alone when its main() or BENCHMARK_MAIN() is not in
# <name>.cpp, when another of its sources has one, or with ALONE.
set(KD_BENCHMARK_BATCH_SIZE 8 CACHE STRING "Benchmark programs whose sources compile as one batch")
define_property(DIRECTORY PROPERTY KD_BENCHMARK_GROUP INHERITED
    BRIEF_DOCS "The group of the benchmarks below this folder" FULL_DOCS "Set by kd_group_benchmarks().")

function(kd_group_benchmarks)
    file(RELATIVE_PATH group "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(MAKE_C_IDENTIFIER "${group}" group)
    set_property(DIRECTORY PROPERTY KD_BENCHMARK_GROUP ${group})
    cmake_language(EVAL CODE "cmake_language(DEFER CALL kd_finish_benchmark_group \"${group}\")")
endfunction()

function(kd_finish_benchmark_group group)
    get_property(members GLOBAL PROPERTY KD_BENCHMARK_GROUP_MEMBERS_${group})
    set(lines "")
    foreach(name IN LISTS members)
        get_target_property(sources ${name} KD_BENCHMARK_SOURCES)
        # A benchmark that links a target the group's folder does not see, or has sources other
        # than C++ (a resource file, a form), compiles alone.
        get_target_property(libraries ${name} LINK_LIBRARIES)
        set(hidden FALSE)
        foreach(source IN LISTS sources)
            if(NOT source MATCHES "\\.(cpp|h)$")
                set(hidden TRUE)
            endif()
        endforeach()
        foreach(library IN LISTS libraries)
            if(library MATCHES "::" AND NOT library MATCHES "^\\$<" AND NOT TARGET ${library})
                set(hidden TRUE)
            endif()
        endforeach()
        if(hidden)
            target_sources(${name} PRIVATE ${sources})
            continue()
        endif()
        get_target_property(definitions ${name} COMPILE_DEFINITIONS)
        if(NOT definitions)
            set(definitions "")
        endif()
        string(APPEND lines "${name}\t${definitions}\t${sources}\n")
    endforeach()
    set(plan_input "${PROJECT_BINARY_DIR}/kd_benchmark_batches_${group}.txt")
    file(WRITE "${plan_input}" "${lines}")
    execute_process(COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/tools/test_batches" --benchmarks
            "${plan_input}" ${KD_BENCHMARK_BATCH_SIZE} "${PROJECT_SOURCE_DIR}/bench" "${PROJECT_SOURCE_DIR}/tests/support"
        OUTPUT_VARIABLE plan RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "tools/test_batches could not plan the batches of ${group}")
    endif()
    kd_apply_batch_plan(${group} "${plan}" KD_BENCHMARK_SOURCES "" kd_add_benchmark_batch)
endfunction()

# kd_add_benchmark_batch(<batch> <benchmark>...): the object library kd_benchmark_batch_<batch>
# compiles the benchmarks' sources, in the order given, as one translation unit with everything
# the benchmarks ask for; each benchmark's program links it.
function(kd_add_benchmark_batch batch benchmarks)
    set(target kd_benchmark_batch_${batch})
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/kd_benchmark_batches")
    set(headers "${folder}/${target}_headers.h")
    set(unit "${folder}/${target}.cpp")
    # Each source comes with the name of its program (under which its benchmarks are recorded)
    # and with its main() renamed for that program; sources are included by paths relative to
    # the batch's file, so that the compile line of a clone in another folder is the same.
    set(content "// The benchmark programs of ${target}, compiled as one translation unit.\n"
        "#include \"grouped_benchmark_main.h\"\n#include \"${target}_headers.h\"\n")
    set(all_sources "")
    set(areas "")
    foreach(name IN LISTS benchmarks)
        get_target_property(sources ${name} KD_BENCHMARK_SOURCES)
        string(APPEND content "\n#define KD_GROUPED_BENCHMARK_PROGRAM \"${name}\"\n#define main kdGroupedBenchmarkMain_${name}\n")
        foreach(source IN LISTS sources)
            if(source MATCHES "\\.cpp$")
                file(RELATIVE_PATH relative "${folder}" "${source}")
                string(APPEND content "#include \"${relative}\"\n")
                list(APPEND all_sources "${source}")
            endif()
        endforeach()
        string(APPEND content "#undef main\nKD_GROUPED_BENCHMARK_PROGRAM_MAIN(${name})\n#undef KD_GROUPED_BENCHMARK_PROGRAM\n")
    endforeach()
    string(REPLACE ";" "" content "${content}")
    file(CONFIGURE OUTPUT "${unit}" CONTENT "${content}" @ONLY)
    add_library(${target} OBJECT "${unit}")
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    foreach(name IN LISTS benchmarks)
        foreach(property LINK_LIBRARIES COMPILE_DEFINITIONS INCLUDE_DIRECTORIES COMPILE_OPTIONS
                MANUALLY_ADDED_DEPENDENCIES KD_LINKED_AREAS)
            get_target_property(values ${name} ${property})
            if(NOT values)
                continue()
            endif()
            if(property STREQUAL "LINK_LIBRARIES")
                target_link_libraries(${target} PRIVATE ${values})
            elseif(property STREQUAL "COMPILE_DEFINITIONS")
                target_compile_definitions(${target} PRIVATE ${values})
            elseif(property STREQUAL "INCLUDE_DIRECTORIES")
                target_include_directories(${target} PRIVATE ${values})
            elseif(property STREQUAL "COMPILE_OPTIONS")
                target_compile_options(${target} PRIVATE ${values})
            elseif(property STREQUAL "MANUALLY_ADDED_DEPENDENCIES")
                add_dependencies(${target} ${values})
            else()
                list(APPEND areas ${values})
            endif()
        endforeach()
    endforeach()
    if(areas)
        list(REMOVE_DUPLICATES areas)
        kd_link_areas(${target} PRIVATE ${areas})
    endif()
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/bench/grouped_benchmarks" "${folder}")
    target_compile_options(${target} PRIVATE "-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=")
    # Every header the sources include comes first, before any source, as in a batch of tests.
    add_custom_command(OUTPUT "${headers}"
        COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/tools/test_batches" --headers "${headers}" ${all_sources}
        DEPENDS "${PROJECT_SOURCE_DIR}/tools/test_batches" ${all_sources}
        COMMENT "Headers of ${target}" VERBATIM)
    target_sources(${target} PRIVATE "${headers}")
    foreach(name IN LISTS benchmarks)
        target_sources(${name} PRIVATE $<TARGET_OBJECTS:kd_grouped_benchmark_program>)
        target_link_libraries(${name} PRIVATE ${target})
        set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    endforeach()
endfunction()
