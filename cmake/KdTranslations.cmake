# Translation catalogues: the program's own, compiled by lrelease, and Qt's.
include_guard(GLOBAL)

find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

# kd_add_translations(<target> SOURCE_DIR <dir> OUTPUT_DIR <dir>)
# Compiles every kd_<code>.ts and kd_<code>_content.ts of SOURCE_DIR into OUTPUT_DIR, where
# the language system looks for them ("i18n" beside the programs), and copies Qt's own
# qtbase catalogue of each of those languages there as qtbase_<code>.qm (Debian's
# qt6-translations-l10n). A language is offered only through its G_APPLICATION_LANGUAGE
# rows, so a catalogue here adds no language by itself.
function(kd_add_translations target)
    cmake_parse_arguments(T "" "SOURCE_DIR;OUTPUT_DIR" "" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${T_SOURCE_DIR}/kd_*.ts")
    list(SORT sources)
    set(outputs "")
    set(codes "")
    foreach(source IN LISTS sources)
        get_filename_component(name "${source}" NAME_WE)
        if(NOT name MATCHES "^kd_([a-z][a-z][a-z]?(_[A-Z][A-Z])?)(_content)?$")
            message(FATAL_ERROR "${source}: not a catalogue name of the form kd_<code>.ts or kd_<code>_content.ts")
        endif()
        list(APPEND codes "${CMAKE_MATCH_1}")
        set(qm "${T_OUTPUT_DIR}/${name}.qm")
        add_custom_command(OUTPUT "${qm}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${T_OUTPUT_DIR}"
            COMMAND Qt6::lrelease -silent "${source}" -qm "${qm}"
            DEPENDS "${source}"
            COMMENT "Compiling the catalogue ${name}.qm"
            VERBATIM)
        list(APPEND outputs "${qm}")
    endforeach()

    list(REMOVE_DUPLICATES codes)
    set(qt_dir "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}")
    foreach(code IN LISTS codes)
        # Qt names most catalogues by the language alone (qtbase_de.qm), a few by country.
        string(REGEX REPLACE "_.*$" "" language "${code}")
        set(qt_source "")
        foreach(candidate "qtbase_${code}.qm" "qtbase_${language}.qm")
            if(NOT qt_source AND EXISTS "${qt_dir}/${candidate}")
                set(qt_source "${qt_dir}/${candidate}")
            endif()
        endforeach()
        if(NOT qt_source)
            message(WARNING "Qt's catalogue for ${code} is missing in ${qt_dir} (package qt6-translations-l10n): "
                            "Qt's own texts stay in English in that language")
            continue()
        endif()
        set(qm "${T_OUTPUT_DIR}/qtbase_${code}.qm")
        add_custom_command(OUTPUT "${qm}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${T_OUTPUT_DIR}"
            COMMAND "${CMAKE_COMMAND}" -E copy "${qt_source}" "${qm}"
            DEPENDS "${qt_source}"
            COMMENT "Copying Qt's catalogue qtbase_${code}.qm"
            VERBATIM)
        list(APPEND outputs "${qm}")
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
