# Installing the desktop game into a prefix, and its Debian package (CPack). The game looks for its
# data at <its folder>/../share/moonshift, so an installed or unpacked tree runs from wherever it lies.
include(GNUInstallDirs)

set(MOONSHIFT_APP_ID com.example.moonshift)
set(MOONSHIFT_ICON_SIZES 16 24 32 48 64 128 256 512)
set(share ${CMAKE_INSTALL_DATADIR})

install(TARGETS moonshift RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The data as the game reads it: the sound descriptions are the synthesizer's input, the art notes
# are for artists; the rendered clips go where the descriptions were.
install(DIRECTORY ${MOONSHIFT_DATA_DIR}/ DESTINATION ${share}/moonshift
        PATTERN "*.synth" EXCLUDE PATTERN "README.md" EXCLUDE)
install(DIRECTORY ${MOONSHIFT_BUILD_DATA_DIR}/sound/ DESTINATION ${share}/moonshift/sound FILES_MATCHING PATTERN "*.ogg")

# The menu entry, its icons (the first planet, drawn at each size at build time) and the software
# centres' description.
set(icon_svg ${MOONSHIFT_DATA_DIR}/art/planet-01.svg)
find_program(MOONSHIFT_RSVG rsvg-convert)
if(MOONSHIFT_RSVG)
  set(icons)
  foreach(size IN LISTS MOONSHIFT_ICON_SIZES)
    set(png ${PROJECT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/${MOONSHIFT_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps
                       COMMAND ${MOONSHIFT_RSVG} --width ${size} --height ${size} --keep-aspect-ratio
                               --output ${png} ${icon_svg}
                       DEPENDS ${icon_svg} COMMENT "Drawing the ${size} px icon" VERBATIM)
    list(APPEND icons ${png})
  endforeach()
  add_custom_target(moonshift_icons ALL DEPENDS ${icons})
  install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/ DESTINATION ${share}/icons)
else()
  message(WARNING "rsvg-convert (librsvg2-bin) is missing: the install has only the scalable icon")
endif()
install(FILES ${icon_svg} DESTINATION ${share}/icons/hicolor/scalable/apps RENAME ${MOONSHIFT_APP_ID}.svg)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${MOONSHIFT_APP_ID}.desktop DESTINATION ${share}/applications)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${MOONSHIFT_APP_ID}.metainfo.xml
               ${PROJECT_BINARY_DIR}/${MOONSHIFT_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${MOONSHIFT_APP_ID}.metainfo.xml DESTINATION ${share}/metainfo)

# ./dev.sh package: a .deb whose library dependencies dpkg-shlibdeps reads off the game's executable;
# the fonts of data/fonts.json are files of Debian's font packages, named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME moonshift)
set(CPACK_PACKAGE_VENDOR "The Moonshift team")
set(CPACK_PACKAGE_CONTACT "The Moonshift team <team@moonshift.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calm puzzle game: move the robots home across coloured lines")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Small robots stand on the spots of a board, joined by coloured and sometimes one-way lines.\n\
Tap a robot and it glides into the one free spot; a level is solved when every robot stands on a\n\
spot of its own colour. Levels are planets on a star map.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY moonshift)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://moonshift.example.com/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-core, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
