# Installing the program as a desktop program, and its Debian package.
#
#   cmake --install build --prefix /usr      the program, its default KELM01.INI, a desktop
#                                            entry, icons and AppStream metainfo
#   cd build && cpack -G DEB                 album-viewer_<version>_<arch>.deb
include(GNUInstallDirs)

set(AV_APP_ID io.github.album_viewer.AlbumViewer)

install(TARGETS album-viewer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The settings file a new user starts with; the program copies it into the user's folder.
install(FILES ${CMAKE_SOURCE_DIR}/data/KELM01.INI DESTINATION ${CMAKE_INSTALL_DATADIR}/album-viewer)
# The manual page of the command line (`man album-viewer`), compressed as Debian keeps them.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/album-viewer.1.gz
                   COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" gzip ${CMAKE_SOURCE_DIR}/data/album-viewer.1
                           ${CMAKE_BINARY_DIR}/album-viewer.1.gz
                   DEPENDS ${CMAKE_SOURCE_DIR}/data/album-viewer.1 VERBATIM)
add_custom_target(album-viewer-manual ALL DEPENDS ${CMAKE_BINARY_DIR}/album-viewer.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/album-viewer.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/data/${AV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/${AV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/data/icons/album-viewer.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/album-viewer-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME album-viewer.png)
endforeach()

set(CPACK_PACKAGE_NAME album-viewer)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_CONTACT "The album viewer developers <album-viewer@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese image viewer and thumbnail album maker")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries the binary links are found by dpkg-shlibdeps, not listed by hand. Fonts,
# Qt's Japanese texts and its image plugins (TIFF, WebP, ...) are read at run time, which
# no tool can see in the binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-translations-l10n, qt6-image-formats-plugins")
set(CPACK_STRIP_FILES ON)
include(CPack)
