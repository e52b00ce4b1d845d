# The install layout and the Debian package. The program finds its content relative to itself
# (share/dinoapp beside bin/), so an installed tree can be moved; its private libraries lie in
# lib/dinoapp and are found through $ORIGIN.
include(GNUInstallDirs)

set(DINO_APP_ID local.dinosaurios.Dinoapp)
set(DINO_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/dinoapp)
set(DINO_LIB_DIR ${CMAKE_INSTALL_LIBDIR}/dinoapp)
# Nothing grants a licence for the code or the generated content yet; the fonts are under the OFL.
set(DINO_LICENSE "LicenseRef-proprietary AND OFL-1.1")

file(RELATIVE_PATH lib_from_bin ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${DINO_LIB_DIR})
set_target_properties(dinoapp PROPERTIES INSTALL_RPATH "$ORIGIN/${lib_from_bin}")
set_target_properties(dinocore PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS dinoapp RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set_target_properties(dinoweb PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS dinocore dinoplatform LIBRARY DESTINATION ${DINO_LIB_DIR} NAMELINK_SKIP)
set_target_properties(dinomedia PROPERTIES INSTALL_RPATH "$ORIGIN")
# The web and media modules lie beside the platform library, which looks for them there.
install(TARGETS dinoweb LIBRARY DESTINATION ${DINO_LIB_DIR})
install(TARGETS dinomedia LIBRARY DESTINATION ${DINO_LIB_DIR} NAMELINK_SKIP)
install(DIRECTORY assets/ DESTINATION ${DINO_SHARE_DIR})

install(FILES packaging/${DINO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Debian wants the manual page and the changelog compressed, reproducibly (no name, no time).
foreach(document dinoapp.1 changelog)
  execute_process(COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/${document}
                  OUTPUT_FILE ${CMAKE_BINARY_DIR}/${document}.gz)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/dinoapp.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY packaging/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
configure_file(packaging/${DINO_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${DINO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${DINO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# scripts/package: a Debian package installing under /usr, its dependencies computed from the
# libraries the binaries link (libmpg123 for the sounds among them). Plugins that Qt loads at run
# time link nothing, so they are named here: the SQLite driver, the position backends.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dinoapp)
set(CPACK_PACKAGE_VENDOR "Dinosaurios")
# A publisher sets its own: scripts/package -DCPACK_PACKAGE_CONTACT="Name <address>".
set(CPACK_PACKAGE_CONTACT "Dinosaurios <dinoapp@dinosaurios.invalid>" CACHE STRING
    "The package's maintainer (the .invalid default says that none is set)")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "educational app about dinosaurs for children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Myths and truths with a sliding puzzle, a finder of museums and fossil sites,
 and palaeontology news, in Spanish, English, German and French, for children,
 families and teachers.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6positioning6-plugins")
set(CPACK_STRIP_FILES ON)
include(CPack)
