# vindrella_program_link(NAME): installs bin/NAME as a relative link to the
# program in its folder lib/vindrella, so the installed tree can be moved.
# The prefix is read when installing, so that "cmake --install --prefix"
# holds.
include(GNUInstallDirs)
function(vindrella_program_link name)
    file(RELATIVE_PATH target /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR}/vindrella/${name})
    install(CODE "
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(CREATE_LINK \"${target}\"
             \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${name}\" SYMBOLIC)
    ")
endfunction()
