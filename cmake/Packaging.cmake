# A Debian package of the installed files: make package, or cpack -G DEB in the build directory.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "murelik")
set(CPACK_PACKAGE_VENDOR "murelik")
string(REGEX REPLACE ":[0-9]+$" "" mail_host "${HOMEPAGE_HOST}")
set(MURELIK_PACKAGE_CONTACT "murelik <murelik@${mail_host}>" CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_CONTACT "${MURELIK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "murelik writes HTML and JavaScript snippets from 33 templates: clocks, scrolling messages, browser buttons, pop-up windows, mouse effects, background colours and random lists. The window and the snippets are in Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "web")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://${HOMEPAGE_HOST}/~murelik/")
# The libraries come from dpkg-shlibdeps; Qt's platform plugins and the faces that the window
# asks for by name are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-dejavu-core, xdg-utils")
include(CPack)
