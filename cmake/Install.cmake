# What `cmake --install` and the Debian package put where. The program and lang/ stay together in
# lib/devuzud-irir (the program finds its language pack beside itself); bin/ holds a link to it, and the
# launcher, icons and AppStream file go to their freedesktop places.
include(GNUInstallDirs)

set(DZ_APP_ID net.devuzud.irir)
file(CREATE_LINK ../lib/devuzud-irir/devuzud-irir ${CMAKE_BINARY_DIR}/devuzud-irir-link SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/devuzud-irir-link DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME devuzud-irir)
install(FILES resources/${DZ_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(resources/${DZ_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${DZ_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${DZ_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# What Debian asks of every package: the copyright and the changelog (compressed, without a time stamp
# so that the bytes depend on the text only).
configure_file(resources/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
    COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
    DEPENDS ${CMAKE_BINARY_DIR}/changelog)
add_custom_target(dz_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES resources/copyright ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/devuzud-irir)
install(FILES resources/icons/devuzud-irir.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
    install(FILES resources/icons/devuzud-irir-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME devuzud-irir.png)
endforeach()

# cpack -G DEB: the libraries' packages come from dpkg-shlibdeps; the Qt plugins are loaded at run time,
# so their packages are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME devuzud-irir)
set(CPACK_PACKAGE_VENDOR "Devuzud Irir")
set(CPACK_PACKAGE_CONTACT "Devuzud Irir developers <support@devuzud-irir.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Fast and dependable to-do list manager")
set(CPACK_PACKAGE_DESCRIPTION "Named to-do lists in a tree, with priorities, due dates, reminders and notes, kept in plain-text files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, libqt6svg6, adwaita-icon-theme, libical3, libqt6keychain1")
# Qt's own buttons and dialogs in the language pack's language; the program works without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
