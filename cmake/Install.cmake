# The installed layout: the program in bin/, its assets in share/tintwell/ (found from the program as
# ../share/tintwell), and what a Linux desktop needs to list it: a launcher, the icon in the hicolor
# theme and the AppStream description. The build tree gets the same relative link to the assets.
include(GNUInstallDirs)

set(TINTWELL_APP_ID "org.tintwell.Tintwell")
set(TINTWELL_APP_ICON_SIZES 48 64 128 256 512)
set(TINTWELL_APP_ICONS ${CMAKE_SOURCE_DIR}/assets/icons/app)

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/share/tintwell SYMBOLIC)

install(TARGETS tintwell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The app icon is for the desktop, not the app: it goes to the icon theme only.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tintwell
  PATTERN "icons/app" EXCLUDE)
install(FILES packaging/${TINTWELL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${TINTWELL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS TINTWELL_APP_ICON_SIZES)
  install(FILES ${TINTWELL_APP_ICONS}/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TINTWELL_APP_ID}.png)
endforeach()
install(FILES ${TINTWELL_APP_ICONS}/scalable.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TINTWELL_APP_ID}.svg)

# scripts/package: a .deb for Debian 12 with the libraries the program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tintwell)
set(CPACK_PACKAGE_VENDOR "Tintwell")
set(CPACK_PACKAGE_CONTACT "Tintwell developers <tintwell@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Colouring and painting for children aged three and up")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tintwell)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6 (>= 2.36), libstdc++6 (>= 12), libgcc-s1, libsdl2-2.0-0 (>= 2.26), libsdl2-ttf-2.0-0 (>= 2.20), \
libpng16-16 (>= 1.6.39), libturbojpeg0 (>= 1:2.1.5), libopenal1 (>= 1:1.19), libvorbisfile3 (>= 1.3.7), \
libcurl4 (>= 7.88), libgif7 (>= 5.2.1)")
# The time-lapse asks it for the pictures folder, and takes ~/Pictures without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-user-dirs")
include(CPack)
