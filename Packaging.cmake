# SPDX-License-Identifier: MIT
# The Debian package: `cpack -G DEB` in the build tree.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bunsu-warizan)
set(CPACK_PACKAGE_VENDOR "分数わり算")
set(CPACK_PACKAGE_CONTACT "分数わり算 developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Print worksheets of fraction-division exercises with exact answers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# Libraries as dpkg-shlibdeps finds them (Qt, CUPS, the C++ runtime); the page's faces by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho")
# Japanese input through fcitx5 (IBus's plugin comes with libqt6gui6), and Japanese texts in Qt's dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fcitx5-frontend-qt6, qt6-translations-l10n")
include(CPack)
