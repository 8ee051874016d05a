# The program's help: a Qt help collection per product, generated from resources/help.
include_guard(GLOBAL)

find_package(Qt6ToolsTools REQUIRED)

# kd_add_help_collections(<target> OUTPUT_DIR <dir> PRODUCTS <name>...)
# Writes the pages of resources/help/help_pages.txt (each from help_page.html.in) and, at
# build time, builds for each product name (as the program settings give it, e.g. Zentoria)
# the documentation <name><major>.qch and the English collection <name><major>-en_US.qhc
# in OUTPUT_DIR, which is where the help system looks ("help" beside the programs). The
# namespace is the help system's: "com.zentoria.<name>.<major>", the pages in "doc". Beside
# them, the students' documentation <name><major>-student.qch, of the same namespace and
# addresses but only the pages marked "|student", in the collection
# <name><major>-en_US-student.qhc, so that a student's contents and search list no staff page.
# The contents list every page once: the topics' pages below the practice page, and a topic's
# drill page ("topics/<code>_d.html") below the topic's page, as "Drill". A page marked
# "|unlisted" is in the documentation, where the help of its form opens it, but not in the
# contents: nobody looks such a page up.
function(kd_add_help_collections target)
    cmake_parse_arguments(H "" "OUTPUT_DIR" "PRODUCTS" ${ARGN})
    set(source "${PROJECT_SOURCE_DIR}/resources/help")
    set(pages_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_pages")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        "${source}/help_pages.txt" "${source}/help_page.html.in")

    file(STRINGS "${source}/help_pages.txt" lines ENCODING UTF-8 REGEX "^[^#]")
    set(pages "")
    set(files_xml "")
    set(student_pages "")
    set(student_files_xml "")
    set(order "")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^([a-z_]+/[a-z0-9_]+[.]html)[|]([^|]+)[|]([^|]+)([|]student)?([|]unlisted)?$")
            message(FATAL_ERROR "${source}/help_pages.txt: not a line of the form path|title|text[|student][|unlisted]: ${line}")
        endif()
        set(for_students "${CMAKE_MATCH_4}")
        set(unlisted "${CMAKE_MATCH_5}")
        set(KD_HELP_TEXT "${CMAKE_MATCH_3}")
        set(page "${CMAKE_MATCH_1}")
        string(REPLACE "&" "&amp;" KD_HELP_TITLE "${CMAKE_MATCH_2}")
        # The heading and the contents show the title as it stands. The viewer names the page
        # by its <title> (open pages, tabs, bookmarks, search hits), and its list of open pages
        # doubles every "&" of it, escaped for a mnemonic that the list does not read, so that
        # it shows "&&": the <title> spells "&" as "and".
        string(REPLACE " & " " and " KD_HELP_LISTED_TITLE "${CMAKE_MATCH_2}")
        string(FIND "${KD_HELP_LISTED_TITLE}" "&" ampersand_at)
        if(NOT ampersand_at EQUAL -1)
            message(FATAL_ERROR "${source}/help_pages.txt: a title's \"&\" stands between blanks: ${line}")
        endif()
        configure_file("${source}/help_page.html.in" "${pages_dir}/${page}" @ONLY)
        list(APPEND pages "${pages_dir}/${page}")
        string(APPEND files_xml "      <file>${page}</file>\n")
        if(NOT unlisted)
            list(APPEND order "${page}")
        endif()
        set("title_${page}" "${KD_HELP_TITLE}")
        set("student_${page}" "${for_students}")
        if(for_students)
            list(APPEND student_pages "${pages_dir}/${page}")
            string(APPEND student_files_xml "      <file>${page}</file>\n")
        endif()
    endforeach()
    # The contents list each page once: the topics' pages below the practice page, where the
    # topics are chosen, and a topic's drill page below the topic's own page.
    if(NOT "main/practise.html" IN_LIST order)
        message(FATAL_ERROR "${source}/help_pages.txt: the topics' pages go below main/practise.html, which has no line")
    endif()
    foreach(audience IN ITEMS all student)
        set(topics_toc "")
        foreach(page IN LISTS order)
            if(NOT page MATCHES "^topics/" OR (audience STREQUAL "student" AND NOT student_${page}))
                continue()
            endif()
            set(section "          <section title=\"${title_${page}}\" ref=\"${page}\"")
            # The page's own topic page, for a drill page, and its drill page, for a topic page.
            string(REGEX REPLACE "_d[.]html$" ".html" topic_page "${page}")
            string(REGEX REPLACE "[.]html$" "_d.html" drill_page "${page}")
            if(NOT topic_page STREQUAL page AND topic_page IN_LIST order
               AND (audience STREQUAL "all" OR student_${topic_page}))
                # Listed below its topic.
                continue()
            endif()
            if(topic_page STREQUAL page AND drill_page IN_LIST order
               AND (audience STREQUAL "all" OR student_${drill_page}))
                string(APPEND section ">\n            <section title=\"Drill\" ref=\"${drill_page}\"/>\n"
                                      "          </section")
            else()
                string(APPEND section "/")
            endif()
            string(APPEND topics_toc "${section}>\n")
        endforeach()
        set(toc "")
        foreach(page IN LISTS order)
            if(page MATCHES "^topics/" OR (audience STREQUAL "student" AND NOT student_${page}))
                continue()
            endif()
            set(section "        <section title=\"${title_${page}}\" ref=\"${page}\"")
            if(page STREQUAL "main/practise.html" AND topics_toc)
                string(APPEND toc "${section}>\n${topics_toc}        </section>\n")
            else()
                string(APPEND toc "${section}/>\n")
            endif()
        endforeach()
        if(audience STREQUAL "student")
            set(student_toc_xml "${toc}")
        else()
            set(toc_xml "${toc}")
        endif()
    endforeach()
    set(major "${PROJECT_VERSION_MAJOR}")
    set(outputs "")
    foreach(product IN LISTS H_PRODUCTS)
        string(TOLOWER "${product}" lower)
        set(help_namespace "com.zentoria.${product}.${major}")
        foreach(audience IN ITEMS all student)
            if(audience STREQUAL "student")
                set(suffix "-student")
                set(audience_toc "${student_toc_xml}")
                set(audience_files "${student_files_xml}")
                set(audience_pages ${student_pages})
            else()
                set(suffix "")
                set(audience_toc "${toc_xml}")
                set(audience_files "${files_xml}")
                set(audience_pages ${pages})
            endif()
            set(qhp "${pages_dir}/${lower}${major}${suffix}.qhp")
            file(WRITE "${qhp}.in"
"<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<QtHelpProject version=\"1.0\">
  <namespace>${help_namespace}</namespace>
  <virtualFolder>doc</virtualFolder>
  <filterSection>
    <toc>
      <section title=\"${product} Help\" ref=\"main/home_student.html\">
${audience_toc}      </section>
    </toc>
    <keywords/>
    <files>
${audience_files}    </files>
  </filterSection>
</QtHelpProject>
")
            configure_file("${qhp}.in" "${qhp}" COPYONLY)
            set(qch "${H_OUTPUT_DIR}/${lower}${major}${suffix}.qch")
            set(qhcp "${H_OUTPUT_DIR}/${lower}${major}-en_US${suffix}.qhcp")
            set(qhc "${H_OUTPUT_DIR}/${lower}${major}-en_US${suffix}.qhc")
            file(WRITE "${pages_dir}/${lower}${major}${suffix}.qhcp.in"
"<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<QHelpCollectionProject version=\"1.0\">
  <assistant>
    <title>${product} Help</title>
    <startPage>qthelp://${help_namespace}/doc/main/home_student.html</startPage>
  </assistant>
  <docFiles>
    <register>
      <file>${lower}${major}${suffix}.qch</file>
    </register>
  </docFiles>
</QHelpCollectionProject>
")
            configure_file("${pages_dir}/${lower}${major}${suffix}.qhcp.in" "${qhcp}" COPYONLY)
            # A collection made anew: the generator adds to one that exists.
            add_custom_command(
                OUTPUT "${qch}" "${qhc}"
                COMMAND "${CMAKE_COMMAND}" -E make_directory "${H_OUTPUT_DIR}"
                COMMAND "${CMAKE_COMMAND}" -E rm -f "${qch}" "${qhc}"
                COMMAND Qt6::qhelpgenerator -s "${qhp}" -o "${qch}"
                COMMAND Qt6::qhelpgenerator -s "${qhcp}" -o "${qhc}"
                DEPENDS "${qhp}" "${qhcp}" ${audience_pages}
                COMMENT "Building the help collection ${lower}${major}-en_US${suffix}.qhc"
                VERBATIM)
            list(APPEND outputs "${qch}" "${qhc}")
        endforeach()
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
