# The GCC plugin of tools/string_builder_check: every C++ compile of the build loads it, so a
# QStringBuilder that outlives its full-expression fails the compile where it is kept. It is
# built at configure time into the build folder (a compile of a second: it must exist before
# anything compiles), again when its source changes. ccache leaves the plugin's path out of
# its hash (CCACHE_IGNOREOPTIONS, set by tools/lib/build.sh), so that another clone reuses the
# cache, and hashes the digest of its source instead, passed as an argument of the plugin.
function(kd_add_string_builder_check)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        return()
    endif()
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=plugin
        OUTPUT_VARIABLE plugin_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT EXISTS "${plugin_dir}/include/gcc-plugin.h")
        message(FATAL_ERROR "The string builder check needs GCC's plugin headers (Debian package "
            "gcc-12-plugin-dev, in tools/packages.txt), missing in ${plugin_dir}")
    endif()
    set(source "${PROJECT_SOURCE_DIR}/tools/string_builder_check/string_builder_check.cpp")
    file(SHA256 "${source}" digest)
    string(SUBSTRING "${digest}" 0 16 digest)
    set(plugin "${PROJECT_BINARY_DIR}/string_builder_check/string_builder_check.so")
    if(NOT EXISTS "${plugin}" OR NOT EXISTS "${plugin}.${digest}")
        file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/string_builder_check")
        execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -shared -fPIC -fno-rtti -O2 "-I${plugin_dir}/include"
                "${source}" -o "${plugin}"
            RESULT_VARIABLE result ERROR_VARIABLE errors)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "The string builder check ${source} does not build:\n${errors}")
        endif()
        file(GLOB stamps "${plugin}.*")
        if(stamps)
            file(REMOVE ${stamps})
        endif()
        file(TOUCH "${plugin}.${digest}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-fplugin=${plugin};-fplugin-arg-string_builder_check-digest=${digest}>")
    set(KD_STRING_BUILDER_CHECK "${plugin}" PARENT_SCOPE)
endfunction()
