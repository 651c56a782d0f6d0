# Install rules and the Debian package.
#
# `cmake --install build --prefix P` lays out a tree that runs from anywhere:
#   P/bin/            skyrift, skyrift-server and the developer tools
#   P/share/skyrift/  the generated content, which the programs find relative to themselves
#   P/share/applications, P/share/metainfo, P/share/icons/hicolor   the desktop launcher
#   P/share/doc/skyrift/  README, CHANGELOG, LICENSE and the bundled fonts' licences
# `cpack -G DEB` in the build folder packs the same tree under /usr, with the
# package's dependencies computed from the libraries the programs link.
include(GNUInstallDirs)

set(SKYRIFT_APP_ID com.orvo.kt.game.skyrift)
set(SKYRIFT_DESKTOP_SOURCES ${CMAKE_SOURCE_DIR}/content/desktop)
set(SKYRIFT_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/skyrift)

# The load tool stays in the build tree: it drives the server binary it was built beside.
set(SKYRIFT_INSTALLED_PROGRAMS skyrift skyrift_server skyrift_autoplay skyrift_pattern_viewer skyrift_profile_kills)
# What ./run.sh builds: every program a player, an operator or a developer runs, not the tests.
add_custom_target(skyrift_programs)
foreach(program ${SKYRIFT_INSTALLED_PROGRAMS} skyrift_load)
  if(TARGET ${program})
    add_dependencies(skyrift_programs ${program})
  endif()
endforeach()
foreach(program ${SKYRIFT_INSTALLED_PROGRAMS})
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

if(TARGET skyrift_assets)
  # The icons go to the system's icon theme, not among the game's content.
  install(DIRECTORY ${SKYRIFT_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/skyrift
    PATTERN icons EXCLUDE)
  install(DIRECTORY ${SKYRIFT_ASSETS_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  install(DIRECTORY ${SKYRIFT_ASSETS_DIR}/licenses/ DESTINATION ${SKYRIFT_DOC_DIR}/fonts)
endif()

configure_file(${SKYRIFT_DESKTOP_SOURCES}/${SKYRIFT_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/desktop/${SKYRIFT_APP_ID}.metainfo.xml @ONLY)
install(FILES ${SKYRIFT_DESKTOP_SOURCES}/${SKYRIFT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${SKYRIFT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${CMAKE_SOURCE_DIR}/LICENSE
  DESTINATION ${SKYRIFT_DOC_DIR})
# Debian looks for the licence under this name.
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${SKYRIFT_DOC_DIR} RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skyrift)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Sky Rift team")
set(CPACK_PACKAGE_CONTACT "The Sky Rift team <skyrift@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait shoot-'em-up with scripted bullet patterns, and its game server")
set(CPACK_PACKAGE_DESCRIPTION "Steer a craft through each boss's bullet patterns and shoot it down; \
levels are grouped in galaxies, gold buys and upgrades crafts and bullet types. Includes \
skyrift-server, the game server that keeps logged-in players' progress (SQLite or PostgreSQL).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# libcurl and SDL_mixer are opened at run time (the engine loads them on first
# use), so dpkg-shlibdeps cannot see them in the programs: their packages are
# looked up from the very files this build found, and added to what it computes.
find_program(SKYRIFT_DPKG_QUERY dpkg-query)
set(skyrift_loaded_packages)
foreach(loaded_library ${CURL_LIBRARY_RELEASE} ${pkgcfg_lib_SDL2_MIXER_SDL2_mixer})
  get_filename_component(loaded_file ${loaded_library} REALPATH)
  if(SKYRIFT_DPKG_QUERY AND EXISTS ${loaded_file})
    execute_process(COMMAND ${SKYRIFT_DPKG_QUERY} -S ${loaded_file}
      OUTPUT_VARIABLE owner ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REGEX MATCH "^[^:]+" owner_package "${owner}")
    if(owner_package)
      list(APPEND skyrift_loaded_packages ${owner_package})
    endif()
  endif()
endforeach()
list(JOIN skyrift_loaded_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)
