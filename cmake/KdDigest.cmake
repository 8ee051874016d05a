# Build-time digests, run as a script (cmake -P):
#   -DMODE=scripts -DLIST=<file with one script path a line> -DSTAMP=<statement with @DIGEST@> -DOUTPUT=<file.sql>
#       writes the statement with the SHA-256 of the scripts (each one's file name and
#       contents, in the given order), so that a database records what it was built from;
#   -DMODE=file -DINPUT=<file> -DOUTPUT=<file>
#       writes the SHA-256 of the file's bytes as 64 hexadecimal digits.
cmake_minimum_required(VERSION 3.25)

if(MODE STREQUAL "scripts")
    file(STRINGS "${LIST}" scripts)
    set(summary "")
    foreach(script IN LISTS scripts)
        get_filename_component(name "${script}" NAME)
        file(SHA256 "${script}" contents)
        string(APPEND summary "${name} ${contents}\n")
    endforeach()
    string(SHA256 digest "${summary}")
    string(REPLACE "@DIGEST@" "${digest}" statement "${STAMP}")
    file(WRITE "${OUTPUT}.part" "${statement};\nCOMMIT;\n")
elseif(MODE STREQUAL "file")
    file(SHA256 "${INPUT}" digest)
    file(WRITE "${OUTPUT}.part" "${digest}")
else()
    message(FATAL_ERROR "KdDigest: unknown MODE '${MODE}'")
endif()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
