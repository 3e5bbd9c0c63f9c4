# The Linux program as a Debian package, made by CPack's DEB generator from what the install
# rules put below /usr (scripts/package-linux.sh builds it from a clean tree). The package
# runs no maintainer script of its own: dpkg's triggers of shared-mime-info,
# desktop-file-utils and hicolor-icon-theme refresh the caches.
set(DALMIX_DEB_MAINTAINER "TELVA <dalmix3@telva.invalid>" CACHE STRING
    "The Maintainer field of the Debian package: a name and a mail address")

set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/dalmix3)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${doc_dir})
# A native package's changelog, compressed as Debian wants it.
execute_process(COMMAND date -u -R -d "${DALMIX_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE DALMIX_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in
               ${CMAKE_BINARY_DIR}/packaging/debian/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/debian/changelog.gz
    COMMAND ${DALMIX_GZIP} -9 -n -c ${CMAKE_BINARY_DIR}/packaging/debian/changelog
            > ${CMAKE_BINARY_DIR}/packaging/debian/changelog.gz
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/debian/changelog
    VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/debian/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/debian/changelog.gz DESTINATION ${doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dalmix3)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${DALMIX_ORGANIZATION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configure LED remote displays of weighing indicators")
set(CPACK_PACKAGE_DESCRIPTION
    "Dalmix 3 describes the data frame of a weighing indicator and the behaviour
of an LED remote display (a weight display or a traffic-light unit) as a
profile, checks it, stores it as a .zepdx3 file and sends it to the display
over TCP or a serial line. It comes with built-in profiles for the indicators
of many makers.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DALMIX_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DALMIX_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SECTION non-free/electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The icons' folders belong to the hicolor theme; the MIME type and the desktop entry reach
# the desktop through the caches that the other two keep.
set(CPACK_DEBIAN_PACKAGE_DEPENDS hicolor-icon-theme)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, xdg-utils")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The control files (maintainer scripts, md5sums, triggers) get the modes Debian's policy
# gives them, whatever modes their sources have; the payload's files are left as installed.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
