# Writes a German man page from a program's own --help, so the page can
# never say other than the program does.
#   cmake -DPROGRAM=path -DNAME=vindrella-cli -DSUMMARY="..." -DVERSION=4.6aP
#         -DSEE_ALSO=vindrella -DCOMMANDS=ON [-DINTRO=file] -DOUTPUT=vindrella-cli.1
#         -P manpage.cmake
# INTRO is troff text that goes before the help.
# With COMMANDS the help of every command listed under "Befehle:" follows.

function(help_of out)
    # The page indents the help by 7 columns: it is asked for 73 (a program
    # that does not heed COLUMNS gives its own width).
    execute_process(COMMAND ${CMAKE_COMMAND} -E env COLUMNS=73 ${PROGRAM} ${ARGN} --help
                    OUTPUT_VARIABLE text RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${PROGRAM} ${ARGN} --help: ${status}")
    endif()
    # The program names itself by the path it was started with.
    string(REPLACE "${PROGRAM}" "${NAME}" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Verbatim text for troff: backslashes escaped, minus signs as such, and no
# line taken for a request.
function(verbatim out text)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    set(${out} ".nf\n${text}.fi\n" PARENT_SCOPE)
endfunction()

string(TOUPPER "${NAME}" title)
string(REPLACE "-" "\\-" name "${NAME}")
help_of(overview)
verbatim(body "${overview}")
set(page ".\\\" -*- coding: UTF-8 -*-\n")
string(APPEND page ".TH ${title} 1 \"\" \"Vindrella ${VERSION}\" \"Vindrella\"\n")
string(APPEND page ".SH BEZEICHNUNG\n${name} \\- ${SUMMARY}\n")
string(APPEND page ".SH BESCHREIBUNG\n")
if(INTRO AND EXISTS "${INTRO}")
    file(READ "${INTRO}" intro)
    string(APPEND page "${intro}.PP\n")
endif()
string(APPEND page "${body}")

if(COMMANDS)
    string(REGEX MATCH "Befehle:\n(.*)\n\n" listing "${overview}")
    string(REGEX MATCHALL "\n  [a-z][a-z0-9-]*" names "\n${CMAKE_MATCH_1}")
    string(APPEND page ".SH BEFEHLE\n")
    foreach(entry ${names})
        string(STRIP "${entry}" command)
        help_of(help ${command})
        verbatim(body "${help}")
        string(REPLACE "-" "\\-" shown "${command}")
        string(APPEND page ".SS ${shown}\n${body}")
    endforeach()
endif()

string(REPLACE "-" "\\-" see_also "${SEE_ALSO}")
string(APPEND page ".SH \"SIEHE AUCH\"\n.BR ${see_also} (1)\n")
file(WRITE ${OUTPUT} "${page}")
