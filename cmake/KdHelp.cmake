# The program's help: a Qt help collection per product, generated from resources/help.
include_guard(GLOBAL)

find_package(Qt6ToolsTools REQUIRED)

# kd_add_help_collections(<target> OUTPUT_DIR <dir> PRODUCTS <name>...)
# Writes the pages of resources/help/help_pages.txt (each from help_page.html.in) and, at
# build time, builds for each product name (as the program settings give it, e.g. Zentoria)
# the documentation <name><major>.qch and the English collection <name><major>-en_US.qhc
# in OUTPUT_DIR, which is where the help system looks ("help" beside the programs). The
# namespace is the help system's: "com.zentoria.<name>.<major>", the pages in "doc".
function(kd_add_help_collections target)
    cmake_parse_arguments(H "" "OUTPUT_DIR" "PRODUCTS" ${ARGN})
    set(source "${PROJECT_SOURCE_DIR}/resources/help")
    set(pages_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_pages")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        "${source}/help_pages.txt" "${source}/help_page.html.in")

    file(STRINGS "${source}/help_pages.txt" lines ENCODING UTF-8 REGEX "^[^#]")
    set(pages "")
    set(files_xml "")
    set(toc_xml "")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^([a-z_]+/[a-z0-9_]+[.]html)[|]([^|]+)[|](.+)$")
            message(FATAL_ERROR "${source}/help_pages.txt: not a line of the form path|title|text: ${line}")
        endif()
        string(REPLACE "&" "&amp;" KD_HELP_TITLE "${CMAKE_MATCH_2}")
        set(KD_HELP_TEXT "${CMAKE_MATCH_3}")
        set(page "${CMAKE_MATCH_1}")
        configure_file("${source}/help_page.html.in" "${pages_dir}/${page}" @ONLY)
        list(APPEND pages "${pages_dir}/${page}")
        string(APPEND files_xml "      <file>${page}</file>\n")
        string(APPEND toc_xml "        <section title=\"${KD_HELP_TITLE}\" ref=\"${page}\"/>\n")
    endforeach()

    set(major "${PROJECT_VERSION_MAJOR}")
    set(outputs "")
    foreach(product IN LISTS H_PRODUCTS)
        string(TOLOWER "${product}" lower)
        set(help_namespace "com.zentoria.${product}.${major}")
        set(qhp "${pages_dir}/${lower}${major}.qhp")
        file(WRITE "${qhp}.in"
"<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<QtHelpProject version=\"1.0\">
  <namespace>${help_namespace}</namespace>
  <virtualFolder>doc</virtualFolder>
  <filterSection>
    <toc>
      <section title=\"${product} Help\" ref=\"main/home_student.html\">
${toc_xml}      </section>
    </toc>
    <keywords/>
    <files>
${files_xml}    </files>
  </filterSection>
</QtHelpProject>
")
        configure_file("${qhp}.in" "${qhp}" COPYONLY)
        set(qch "${H_OUTPUT_DIR}/${lower}${major}.qch")
        set(qhcp "${H_OUTPUT_DIR}/${lower}${major}-en_US.qhcp")
        set(qhc "${H_OUTPUT_DIR}/${lower}${major}-en_US.qhc")
        file(WRITE "${pages_dir}/${lower}${major}.qhcp.in"
"<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<QHelpCollectionProject version=\"1.0\">
  <assistant>
    <title>${product} Help</title>
    <startPage>qthelp://${help_namespace}/doc/main/home_student.html</startPage>
  </assistant>
  <docFiles>
    <register>
      <file>${lower}${major}.qch</file>
    </register>
  </docFiles>
</QHelpCollectionProject>
")
        configure_file("${pages_dir}/${lower}${major}.qhcp.in" "${qhcp}" COPYONLY)
        # A collection made anew: the generator adds to one that exists.
        add_custom_command(
            OUTPUT "${qch}" "${qhc}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${H_OUTPUT_DIR}"
            COMMAND "${CMAKE_COMMAND}" -E rm -f "${qch}" "${qhc}"
            COMMAND Qt6::qhelpgenerator -s "${qhp}" -o "${qch}"
            COMMAND Qt6::qhelpgenerator -s "${qhcp}" -o "${qhc}"
            DEPENDS "${qhp}" "${qhcp}" ${pages}
            COMMENT "Building the help collection ${lower}${major}-en_US.qhc"
            VERBATIM)
        list(APPEND outputs "${qch}" "${qhc}")
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
