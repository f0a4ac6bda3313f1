# Installation into /usr and the Debian package of the configured edition.
#
#   cmake --install build --prefix /usr     (with DESTDIR for a staging tree)
#   cpack --config build/CPackConfig.cmake -G DEB
#
# Installs /usr/bin/blinkwerk, the desktop entry and AppStream metainfo named
# after BLINKWERK_APP_ID, the launcher icon in the hicolor theme (the SVG and
# 64, 128 and 256 pixel PNGs rendered here with rsvg-convert), the manual page,
# and the Debian copyright file and changelog.

include_guard(GLOBAL)
include(GNUInstallDirs)

find_program(BLINKWERK_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(BLINKWERK_GZIP gzip REQUIRED)

set(_pkg_src "${CMAKE_SOURCE_DIR}/packaging")
set(_pkg_out "${CMAKE_BINARY_DIR}/packaging")
# Where the screenshots of docs/screens are published; the metainfo points there.
set(BLINKWERK_SCREENS_URL "https://www.fendrami.example/apps/blinkwerk/screens")

configure_file("${_pkg_src}/blinkwerk.desktop.in" "${_pkg_out}/${BLINKWERK_APP_ID}.desktop" @ONLY)
configure_file("${_pkg_src}/blinkwerk.metainfo.xml.in" "${_pkg_out}/${BLINKWERK_APP_ID}.metainfo.xml" @ONLY)
configure_file("${_pkg_src}/changelog.in" "${_pkg_out}/changelog" @ONLY)

# The copyright file carries the full texts of the licences that Debian does
# not ship in /usr/share/common-licenses, indented as its format asks.
function(_blinkwerk_licence_text file var)
  file(READ "${file}" text)
  string(REGEX REPLACE "[ \t\r]*\n" "\n" text "${text}")
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "\n" "\n " text " ${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()
file(READ "${CMAKE_SOURCE_DIR}/LICENSE" _mit)
string(REGEX REPLACE "^.*(Permission is hereby granted)" "\\1" _mit "${_mit}")
file(WRITE "${_pkg_out}/mit.txt" "${_mit}")
_blinkwerk_licence_text("${_pkg_out}/mit.txt" BLINKWERK_MIT_TEXT)
_blinkwerk_licence_text("${CMAKE_SOURCE_DIR}/assets/source/openmoji/LICENSE.txt" BLINKWERK_CC_BY_SA_TEXT)
configure_file("${_pkg_src}/copyright.in" "${_pkg_out}/copyright" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/LICENSE" "${CMAKE_SOURCE_DIR}/assets/source/openmoji/LICENSE.txt")

# Launcher icon in the sizes launchers and software centres look for.
set(_icon_svg "${CMAKE_SOURCE_DIR}/assets/app-icon/blinkwerk.svg")
set(_pkg_files)
foreach(size 64 128 256)
  set(png "${_pkg_out}/icons/${size}x${size}/${BLINKWERK_APP_ID}.png")
  add_custom_command(OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${_pkg_out}/icons/${size}x${size}"
    COMMAND ${BLINKWERK_RSVG_CONVERT} -w ${size} -h ${size} -o "${png}" "${_icon_svg}"
    DEPENDS "${_icon_svg}"
    VERBATIM)
  list(APPEND _pkg_files "${png}")
  install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()

# Debian wants the changelog and the manual page compressed, reproducibly.
foreach(pair "changelog;${_pkg_out}/changelog" "blinkwerk.1;${_pkg_src}/blinkwerk.1")
  list(GET pair 0 name)
  list(GET pair 1 src)
  add_custom_command(OUTPUT "${_pkg_out}/${name}.gz"
    COMMAND ${BLINKWERK_GZIP} -9nc "${src}" > "${_pkg_out}/${name}.gz"
    DEPENDS "${src}")
  list(APPEND _pkg_files "${_pkg_out}/${name}.gz")
endforeach()
add_custom_target(blinkwerk_package_files ALL DEPENDS ${_pkg_files})

# The libraries live in the system's folders: no run path ($ORIGIN/../lib is
# what qt_standard_project_setup() would give it).
set_target_properties(blinkwerk PROPERTIES INSTALL_RPATH "")
install(TARGETS blinkwerk RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${_pkg_out}/${BLINKWERK_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_pkg_out}/${BLINKWERK_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${_icon_svg}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
  RENAME "${BLINKWERK_APP_ID}.svg")
install(FILES "${_pkg_out}/blinkwerk.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${_pkg_out}/copyright" "${_pkg_out}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/blinkwerk")

# --- Debian package --------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME blinkwerk)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Fendrami Apps GmbH")
set(CPACK_PACKAGE_CONTACT "Fendrami Apps GmbH <hallo@fendrami.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "household cleaning tips and home remedies in German")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Blinkwerk is a reference app of household cleaning tips in German, for"
  "phones, tablets and desktops: 104 tried and tested home remedies, browsed"
  "by room or in one A-Z list with a search field. Users mark favourites,"
  "tick ingredients onto a shopping list and keep a note under each tip."
  "Everything ships inside the app; the user's state lives in one store file"
  "in the user's data folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.fendrami.example/apps/blinkwerk/")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Libraries come from dpkg-shlibdeps; what Qt loads at run time has to be
# named: the QML modules the app imports (and the modules they import), and
# the SVG image plugin that draws the control icons, and the German
# hyphenation patterns (hyphen-de) read at run time. Wayland for phone shells.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "hyphen-de, libqt6svg6, qml6-module-qtqml, qml6-module-qtqml-models, qml6-module-qtqml-workerscript, qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-layouts, qml6-module-qtquick-templates, qml6-module-qtquick-window")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
