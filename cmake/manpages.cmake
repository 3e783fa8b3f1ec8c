# vindrella_man_page(TARGET SUMMARY SEE_ALSO [COMMANDS]): the gzipped man page
# TARGET.1.gz, made at build time from the program's --help and installed in
# section 1.
include(GNUInstallDirs)
function(vindrella_man_page target summary see_also)
    set(commands OFF)
    if("COMMANDS" IN_LIST ARGN)
        set(commands ON)
    endif()
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${target}.1)
    # An introduction written by hand, beside the program's sources.
    set(intro ${CMAKE_CURRENT_SOURCE_DIR}/${target}.1.intro)
    if(NOT EXISTS ${intro})
        set(intro)
    endif()
    add_custom_command(OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DNAME=${target}
                "-DSUMMARY=${summary}" "-DSEE_ALSO=${see_also}" -DVERSION=${VINDRELLA_VERSION}
                -DCOMMANDS=${commands} -DINTRO=${intro} -DOUTPUT=${page} -P ${PROJECT_SOURCE_DIR}/cmake/manpage.cmake
        COMMAND gzip -9nf ${page}
        DEPENDS ${target} ${PROJECT_SOURCE_DIR}/cmake/manpage.cmake ${intro}
        COMMENT "Man-Seite ${target}(1)" VERBATIM)
    add_custom_target(${target}-man ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
