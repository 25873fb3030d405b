# Installation in the usual desktop layout (the Debian package in debian/ installs through it).
# Refers to the program by its target name only; the files it installs live in dist/.
include(GNUInstallDirs)

set(FOLIO_DIST_DIR ${PROJECT_SOURCE_DIR}/dist)
set(FOLIO_DATA_DIR ${CMAKE_INSTALL_DATADIR}/folioforge)

# Where the installed sample catalogs are, seen from the installed program's folder, so that the
# program finds them wherever the tree is put (a prefix, or a package unpacked anywhere).
file(RELATIVE_PATH FOLIO_SAMPLE_CATALOGS
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${FOLIO_DATA_DIR})
target_compile_definitions(folioforge PRIVATE FOLIO_SAMPLE_CATALOGS="${FOLIO_SAMPLE_CATALOGS}")

# The icon's PNG sizes and the man page, made whenever the program is built.
find_program(FOLIO_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(FOLIO_GZIP gzip REQUIRED)
set(FOLIO_ICON_SIZES 16 24 32 48 64 128 256)
set(FOLIO_DIST_OUTPUTS)
foreach(size ${FOLIO_ICON_SIZES})
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}/folioforge.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}
    COMMAND ${FOLIO_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${FOLIO_DIST_DIR}/folioforge.svg
    DEPENDS ${FOLIO_DIST_DIR}/folioforge.svg VERBATIM)
  list(APPEND FOLIO_DIST_OUTPUTS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

configure_file(${FOLIO_DIST_DIR}/folioforge.1.in ${CMAKE_CURRENT_BINARY_DIR}/man/folioforge.1 @ONLY)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/man/folioforge.1.gz
  COMMAND ${FOLIO_GZIP} -9nkf ${CMAKE_CURRENT_BINARY_DIR}/man/folioforge.1
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/man/folioforge.1 VERBATIM)
list(APPEND FOLIO_DIST_OUTPUTS ${CMAKE_CURRENT_BINARY_DIR}/man/folioforge.1.gz)

add_custom_target(folioforge_dist DEPENDS ${FOLIO_DIST_OUTPUTS})
add_dependencies(folioforge folioforge_dist)

install(TARGETS folioforge RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${FOLIO_DIST_DIR}/folioforge.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${FOLIO_DIST_DIR}/folioforge.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${FOLIO_DIST_DIR}/org.example.folioforge.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${FOLIO_DIST_DIR}/folioforge.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/folioforge.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES
  ${PROJECT_SOURCE_DIR}/examples/Advan.dat ${PROJECT_SOURCE_DIR}/examples/gear.Dat
  ${PROJECT_SOURCE_DIR}/examples/Skills.Dat ${PROJECT_SOURCE_DIR}/examples/Weapon.Dat
  ${PROJECT_SOURCE_DIR}/examples/Sample.KSF
  DESTINATION ${FOLIO_DATA_DIR})
