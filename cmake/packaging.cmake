# cmake --install puts the programs, the desktop entry and the icon in the usual places;
# cpack makes a Debian package of them (see the README's "Installing").
install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/tarnic.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/tarnic.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnic)
set(CPACK_PACKAGE_VENDOR "Tarnic")
set(CPACK_PACKAGE_CONTACT "Tarnic developers <tarnic@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop tool for serial-port colour LCD modules")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# The runtime libraries of Debian 12 that the programs link, and a CJK face to draw with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6, libqt6gui6, libqt6core6, libqt6serialport6, libfreetype6, libfontconfig1, libturbojpeg0, libjpeg62-turbo, libssl3, libstdc++6, fonts-arphic-uming | fonts-wqy-zenhei, fonts-dejavu-core, qt6-translations-l10n")
include(CPack)
