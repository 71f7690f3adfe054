# A Debian package of the installed files: make package, or cpack -G DEB in the build directory.
# lintian accepts it without an error or a warning (tests/package/package_test.sh).
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "murelik")
set(CPACK_PACKAGE_VENDOR "The murelik developers")
string(REGEX REPLACE ":[0-9]+$" "" mail_host "${HOMEPAGE_HOST}")
set(MURELIK_PACKAGE_CONTACT "murelik <murelik@${mail_host}>" CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_CONTACT "${MURELIK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The summary is the synopsis; Debian wants the extended description in lines of fewer than 80
# characters.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "murelik writes HTML and JavaScript snippets from 33 templates: clocks,
scrolling messages, browser buttons, pop-up windows, mouse effects,
background colours and random lists. Each snippet is written anew at every
keystroke in the template's fields and copied to the clipboard with one
button. The window and the snippets are in Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
# A Debian revision makes this a packaging of the upstream release, as lintian expects of a
# package whose changelog is changelog.Debian.gz.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(MURELIK_DEBIAN_VERSION "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "web")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://${HOMEPAGE_HOST}/~murelik/")
# The debug information stays in the build tree; the package carries the stripped program.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The libraries come from dpkg-shlibdeps; Qt's platform plugins and the faces that the window
# asks for by name are loaded at run time, so they are named here. Without DejaVu the fields
# draw a backslash as a yen sign; without Noto Sans Mono CJK the code box takes DejaVu Sans Mono
# and IPAGothic, which keep its columns but look plainer; without qt6-wayland the window goes
# through XWayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (context menus, message box buttons) come in Japanese from qt6-translations-l10n.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic, fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-wayland, xdg-utils")

# The package's changelog and its copyright in Debian's machine-readable format, which carries
# the text of LICENSE: each line indented by one space, an empty line written as " .".
include(GNUInstallDirs)
set(doc_dir "${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME}")
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" license)
string(REGEX REPLACE "^MIT License\n\nCopyright [^\n]*\n\n" "" license "${license}")
string(REGEX REPLACE "\n$" "" license "${license}")
string(REPLACE "\n" "\n " license " ${license}")
string(REPLACE "\n \n" "\n .\n" MURELIK_LICENSE_TEXT "${license}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/LICENSE")
configure_file(cmake/debian/copyright.in debian/copyright @ONLY)
configure_file(cmake/debian/changelog.in debian/changelog.Debian @ONLY)
find_program(GZIP gzip REQUIRED)
set(changelog "${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz")
add_custom_command(OUTPUT "${changelog}"
    COMMAND "${GZIP}" -9 --no-name --keep --force changelog.Debian
    DEPENDS "${PROJECT_BINARY_DIR}/debian/changelog.Debian"
    WORKING_DIRECTORY "${PROJECT_BINARY_DIR}/debian" VERBATIM)
add_custom_target(murelik_debian_changelog ALL DEPENDS "${changelog}")
install(FILES "${PROJECT_BINARY_DIR}/debian/copyright" DESTINATION "${doc_dir}")
# The changelog and lintian's overrides concern the package alone: cpack takes them, a plain
# cmake --install does not.
install(FILES "${changelog}" DESTINATION "${doc_dir}" COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES cmake/debian/lintian-overrides DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
        RENAME "${CPACK_PACKAGE_NAME}" COMPONENT debian EXCLUDE_FROM_ALL)
set(CPACK_COMPONENTS_ALL murelik debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
include(CPack)
