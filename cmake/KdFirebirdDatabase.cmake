# Build-time databases and resource packs: a Firebird database made from SQL scripts by the
# embedded engine (through isql), and binary Qt resource files (.rcc) registered at run time.
include_guard(GLOBAL)

find_program(KD_ISQL NAMES isql-fb isql-fb3 REQUIRED
    DOC "Firebird's isql (package firebird3.0-utils), used to build databases from scripts")

# A cache entry, so that every directory that calls the functions below sees it.
set(KD_DIGEST_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/KdDigest.cmake" CACHE INTERNAL "The script of the build-time digests")

# kd_add_firebird_database(<target> OUTPUT <file.fdb> SCRIPTS <script.sql>... [STAMP <statement>])
# Creates a fresh UTF8 database and runs the scripts in the given order; any failing
# statement fails the build. STAMP is run last, with @DIGEST@ replaced by the SHA-256 of
# the scripts (their file names and contents), so the database records what made it.
# The file takes its place only when complete.
function(kd_add_firebird_database target)
    cmake_parse_arguments(D "" "OUTPUT;STAMP" "SCRIPTS" ${ARGN})
    set(work "${CMAKE_CURRENT_BINARY_DIR}/${target}.work")
    set(building "${work}/building.fdb")
    set(driver "${work}/create.sql")
    set(content "SET SQL DIALECT 3;\nCREATE DATABASE '${building}' USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;\n")
    set(sources "")
    foreach(script IN LISTS D_SCRIPTS)
        get_filename_component(script "${script}" ABSOLUTE)
        string(APPEND content "INPUT '${script}';\nCOMMIT;\n")
        list(APPEND sources "${script}")
    endforeach()
    set(stamp_commands "")
    set(stamp_outputs "")
    if(DEFINED D_STAMP)
        set(stamp "${work}/stamp.sql")
        string(REPLACE ";" "\n" script_lines "${sources}")
        file(GENERATE OUTPUT "${work}/scripts.txt" CONTENT "${script_lines}\n")
        string(APPEND content "INPUT '${stamp}';\n")
        set(stamp_commands COMMAND "${CMAKE_COMMAND}" -DMODE=scripts "-DLIST=${work}/scripts.txt"
                                   "-DSTAMP=${D_STAMP}" "-DOUTPUT=${stamp}" -P "${KD_DIGEST_SCRIPT}")
        list(APPEND sources "${KD_DIGEST_SCRIPT}")
        # The stamp statement, with the digest, is an output of its own (packed beside the database).
        set(stamp_outputs BYPRODUCTS "${stamp}")
    endif()
    file(GENERATE OUTPUT "${driver}" CONTENT "${content}")
    add_custom_command(OUTPUT "${D_OUTPUT}" ${stamp_outputs}
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${work}/lock" "${work}/tmp"
        COMMAND "${CMAKE_COMMAND}" -E rm -f "${building}"
        ${stamp_commands}
        COMMAND "${CMAKE_COMMAND}" -E env "FIREBIRD_LOCK=${work}/lock" "FIREBIRD_TMP=${work}/tmp"
                "${KD_ISQL}" -q -b -m -i "${driver}"
        COMMAND "${CMAKE_COMMAND}" -E rename "${building}" "${D_OUTPUT}"
        DEPENDS ${sources} "${driver}"
        COMMENT "Building database ${D_OUTPUT}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS "${D_OUTPUT}")
endfunction()

# kd_add_resource_pack(<target> OUTPUT <file.rcc> FILES <path in pack>=<file>... [DEPENDS <target>...])
# Each database (.fdb) is packed with the SHA-256 of its bytes beside it (<path in pack>.sha256),
# made from the same file when the pack is made, so that what is written out can be checked.
function(kd_add_resource_pack target)
    cmake_parse_arguments(P "" "OUTPUT" "FILES;DEPENDS" ${ARGN})
    set(entries "")
    set(sources "")
    foreach(pair IN LISTS P_FILES)
        string(FIND "${pair}" "=" split)
        string(SUBSTRING "${pair}" 0 ${split} alias)
        math(EXPR start "${split} + 1")
        string(SUBSTRING "${pair}" ${start} -1 file)
        get_filename_component(file "${file}" ABSOLUTE)
        string(APPEND entries "        <file alias=\"${alias}\">${file}</file>\n")
        list(APPEND sources "${file}")
        if(alias MATCHES "\\.fdb$")
            get_filename_component(name "${alias}" NAME)
            set(digest "${CMAKE_CURRENT_BINARY_DIR}/${target}.digests/${name}.sha256")
            add_custom_command(OUTPUT "${digest}"
                COMMAND "${CMAKE_COMMAND}" -DMODE=file "-DINPUT=${file}" "-DOUTPUT=${digest}" -P "${KD_DIGEST_SCRIPT}"
                DEPENDS "${file}" "${KD_DIGEST_SCRIPT}" ${P_DEPENDS}
                COMMENT "Digest of ${file}"
                VERBATIM)
            string(APPEND entries "        <file alias=\"${alias}.sha256\">${digest}</file>\n")
            list(APPEND sources "${digest}")
        endif()
    endforeach()
    set(qrc "${CMAKE_CURRENT_BINARY_DIR}/${target}.qrc")
    file(GENERATE OUTPUT "${qrc}"
        CONTENT "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/\">\n${entries}    </qresource>\n</RCC>\n")
    add_custom_command(OUTPUT "${P_OUTPUT}"
        COMMAND Qt6::rcc --binary -o "${P_OUTPUT}" "${qrc}"
        DEPENDS ${sources} "${qrc}" ${P_DEPENDS}
        COMMENT "Packing ${P_OUTPUT}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS "${P_OUTPUT}")
endfunction()
