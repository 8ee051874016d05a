# Build helpers shared by every area, test and benchmark.
include_guard(GLOBAL)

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

# Links area libraries whole, so that objects which only register themselves
# (JSON value types, topics, administration pages, resources) are kept.
function(kd_link_areas target scope)
    foreach(area IN LISTS ARGN)
        target_link_libraries(${target} ${scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,kd_${area}>")
    endforeach()
endfunction()

# kd_add_area(<name> [EXCLUDE <regex on the relative path>...] [AREAS <area>...] [LIBS <lib>...]
#             [PRIVATE_LIBS <lib>...] [PCH <header>...])
# One static library per area: every source below the current directory
# (except paths matching EXCLUDE) goes into kd_<name>.
function(kd_add_area name)
    cmake_parse_arguments(A "" "" "EXCLUDE;AREAS;LIBS;PRIVATE_LIBS;PCH" ${ARGN})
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
    add_library(kd_${name} STATIC ${sources})
    target_include_directories(kd_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src" "${PROJECT_BINARY_DIR}/generated")
    target_link_libraries(kd_${name} PUBLIC ${A_LIBS} PRIVATE ${A_PRIVATE_LIBS})
    kd_link_areas(kd_${name} PUBLIC ${A_AREAS})
    if(A_PCH)
        target_precompile_headers(kd_${name} PRIVATE ${A_PCH})
    endif()
endfunction()

# Common ground of every test: Qt Test and the test support library.
# kd_add_test(<name> SOURCES <file>... [AREAS <area>...] [LIBS <lib>...]
#             [ENVIRONMENT <VAR=value>...] [LABELS <label>...] [TIMEOUT <seconds>])
function(kd_add_test name)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;AREAS;LIBS;ENVIRONMENT;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE kd_test_support Qt6::Test ${T_LIBS})
    kd_link_areas(${name} PRIVATE ${T_AREAS})
    target_precompile_headers(${name} REUSE_FROM kd_test_support)
    add_test(NAME ${name} COMMAND ${name})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=*.debug=false;${T_ENVIRONMENT}"
        LABELS "${T_LABELS}")
endfunction()

# kd_add_benchmark(<name> SOURCES <file>... [AREAS <area>...] [LIBS <lib>...])
function(kd_add_benchmark name)
    cmake_parse_arguments(B "" "" "SOURCES;AREAS;LIBS" ${ARGN})
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE benchmark::benchmark ${B_LIBS})
    kd_link_areas(${name} PRIVATE ${B_AREAS})
endfunction()
