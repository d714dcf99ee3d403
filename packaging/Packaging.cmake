# SPDX-License-Identifier: MIT
# The Debian package: `cpack -G DEB` in the build tree. Its documents go where Debian looks for them.
set(maintainer "Bunsu Warizan developers <developers@bunsuwarizan.jp>")

# `cmake --install` (and cpack) build what they install: after ./run, which builds the program alone, the
# icons and compressed documents are not built yet. Each install rule's file adds itself to this target.
add_custom_target(installed-files)
install(CODE "execute_process(COMMAND \"${CMAKE_COMMAND}\" --build \"${CMAKE_BINARY_DIR}\" --target installed-files
                              COMMAND_ERROR_IS_FATAL ANY)")

# Compressed as Debian wants: the most, and with no name or time stamp inside, so that builds repeat.
function(install_gzipped source destination)
    get_filename_component(name ${source} NAME)
    set(output ${CMAKE_BINARY_DIR}/gzipped/${destination}/${name})
    add_custom_command(OUTPUT ${output}.gz
                       COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
                       COMMAND gzip -9nf ${output}
                       DEPENDS ${source} VERBATIM)
    string(MAKE_C_IDENTIFIER gzip-${destination}-${name} target)
    add_custom_target(${target} ALL DEPENDS ${output}.gz)
    add_dependencies(installed-files ${target})
    install(FILES ${output}.gz DESTINATION ${destination})
endfunction()

install_gzipped(${PROJECT_SOURCE_DIR}/man/man1/bunsu-warizan.1 ${CMAKE_INSTALL_MANDIR}/man1)
install_gzipped(${PROJECT_SOURCE_DIR}/man/ja/man1/bunsu-warizan.1 ${CMAKE_INSTALL_MANDIR}/ja/man1)
install_gzipped(${CMAKE_CURRENT_LIST_DIR}/changelog ${CMAKE_INSTALL_DOCDIR})

# The copyright file in Debian's machine-readable format, made from LICENSE; Debian calls the MIT
# licence Expat.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
    message(FATAL_ERROR "LICENSE has no copyright line followed by the licence text")
endif()
set(holders "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" text "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " text "${text}")
file(WRITE ${CMAKE_BINARY_DIR}/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: ${PROJECT_NAME}\n"
     "Upstream-Contact: ${maintainer}\n\n"
     "Files: *\n"
     "Copyright: ${holders}\n"
     "License: Expat\n"
     " ${text}\n")
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bunsu-warizan)
set(CPACK_PACKAGE_VENDOR "分数わり算")
set(CPACK_PACKAGE_CONTACT "${maintainer}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Print worksheets of fraction-division exercises with exact answers")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop tool for teachers and parents of primary-school children. Set the
ranges of the dividend and the divisor and how many cancellations the working
may allow, preview a fresh set of distinct problems with their exact answers,
then print the problem sheet, the answer sheet, or both.

The program's window and its sheets are in Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/Strip.cmake)
# Libraries as dpkg-shlibdeps finds them (Qt, the C++ runtime); by hand the page's faces, and libcups where
# the program opens it when it first prints: under either of the names Debian 12 and 13 give it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho")
if(NOT LINK_LIBCUPS)
    string(PREPEND CPACK_DEBIAN_PACKAGE_DEPENDS "libcups2 | libcups2t64, ")
endif()
# Japanese input through fcitx5 (IBus's plugin comes with libqt6gui6), Japanese texts in Qt's dialogs, and
# a native window on Wayland, Debian's default desktop (without the plugin, Qt falls back to X11).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fcitx5-frontend-qt6, qt6-translations-l10n, qt6-wayland")
include(CPack)
