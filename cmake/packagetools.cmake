# Read by cpack before it makes a package: every tool the Debian package
# needs must be there, or no package is made. Without dpkg-shlibdeps cpack
# would only warn and leave the Depends line without the libraries.
if(CPACK_GENERATOR STREQUAL "DEB")
    foreach(tool dpkg dpkg-shlibdeps file strip)
        find_program(found_${tool} ${tool})
        if(NOT found_${tool})
            message(FATAL_ERROR "Das Paket braucht das Programm ${tool}, das hier fehlt "
                                "(scripts/install-deps --package installiert es).")
        endif()
    endforeach()
endif()
