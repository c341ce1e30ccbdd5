# cmake --install: one program folder that holds everything the orrery finds
# beside itself, plus the commands in bin/, a desktop entry and the icon.
#
#   <prefix>/lib/kestrane/   orrery, elemimport, template.sky,
#                            "MPC (10000).db", mpcorb.imd, mpcorb-sample.dat
#   <prefix>/bin/orrery, <prefix>/bin/elemimport   symbolic links into it
#   <prefix>/share/applications/kestrane.desktop
#   <prefix>/share/icons/hicolor/<n>x<n>/apps/kestrane.png
#   <prefix>/share/metainfo/org.kestrane.Kestrane.metainfo.xml   (AppStream)
#   <prefix>/share/man/man1/orrery.1.gz, elemimport.1.gz
#
# The programs find their folder through the link, so the orrery reads its
# template and catalogue there. When the folder cannot be written (a system
# install run by a user), "kx.ini", "last.sky" and the other files it writes
# go to the user's data folder (~/.local/share/Kestrane); in a package they do
# so for root too, as its folder holds the mark "kestrane.installed".
set(KESTRANE_INSTALL_DIR "lib/kestrane" CACHE STRING "Program folder under the install prefix")

install(TARGETS orrery elemimport RUNTIME DESTINATION ${KESTRANE_INSTALL_DIR})
install(FILES
  ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/template.sky
  "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/MPC (10000).db"
  ${PROJECT_SOURCE_DIR}/data/mpcorb.imd
  ${PROJECT_SOURCE_DIR}/data/mpcorb-sample.dat
  DESTINATION ${KESTRANE_INSTALL_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION share/icons)
# The mark of a packaged program folder: the programs never write into it,
# also when run by root (foundation/ProgramFolders.h). Packages are staged
# with DESTDIR (cpack, distribution builds); an install straight into a
# prefix of one's own keeps the program folder writable for its owner.
file(WRITE ${CMAKE_BINARY_DIR}/kestrane.installed
     "This folder belongs to a package of Kestrane; the programs keep their own files in the user's data folder.\n")
install(CODE "
  if(NOT \"\$ENV{DESTDIR}\" STREQUAL \"\")
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${KESTRANE_INSTALL_DIR}\" TYPE FILE
         FILES \"${CMAKE_BINARY_DIR}/kestrane.installed\")
  endif()
")

# The links and the desktop entry use the prefix of the install run itself
# (cmake --install --prefix may differ from the configured one).
install(CODE "
  set(kx_bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(MAKE_DIRECTORY \"\${kx_bin}\")
  foreach(kx_program orrery elemimport)
    file(REMOVE \"\${kx_bin}/\${kx_program}\")
    file(CREATE_LINK \"../${KESTRANE_INSTALL_DIR}/\${kx_program}\" \"\${kx_bin}/\${kx_program}\" SYMBOLIC)
    message(STATUS \"Installing: \${kx_bin}/\${kx_program} -> ../${KESTRANE_INSTALL_DIR}/\${kx_program}\")
  endforeach()
  set(KX_ORRERY \"\${CMAKE_INSTALL_PREFIX}/bin/orrery\")
  # A folder of this run's own: install runs of one build may go at once.
  string(RANDOM LENGTH 12 kx_run)
  set(kx_desktop_dir \"${CMAKE_BINARY_DIR}/desktop-entry-\${kx_run}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/app/qt/kestrane.desktop.in\" \"\${kx_desktop_dir}/kestrane.desktop\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\" TYPE FILE
       FILES \"\${kx_desktop_dir}/kestrane.desktop\")
  file(REMOVE_RECURSE \"\${kx_desktop_dir}\")
")

# The manual pages (docs/man), compressed as Debian keeps them.
foreach(kx_page orrery elemimport)
  set(kx_page_file ${CMAKE_BINARY_DIR}/man/${kx_page}.1.gz)
  add_custom_command(OUTPUT ${kx_page_file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/docs/man/${kx_page}.1 > ${kx_page_file}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${kx_page}.1
    COMMENT "Compressing the manual page ${kx_page}(1)")
  list(APPEND kx_page_files ${kx_page_file})
endforeach()
add_custom_target(kx_man_pages ALL DEPENDS ${kx_page_files})
install(FILES ${kx_page_files} DESTINATION share/man/man1)

# The AppStream description, for software centres.
configure_file(${PROJECT_SOURCE_DIR}/app/qt/org.kestrane.Kestrane.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/org.kestrane.Kestrane.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/org.kestrane.Kestrane.metainfo.xml DESTINATION share/metainfo)

# cpack -G DEB: kestrane_<version>_amd64.deb of what cmake --install puts
# under /usr. The run-time dependencies come from the shared libraries the
# programs link (dpkg-shlibdeps); the fonts are named, as pictures made
# without a screen are drawn with Liberation Sans. The install runs with
# DESTDIR, so that the desktop entry names /usr/bin/orrery.
set(CPACK_PACKAGE_NAME kestrane)
set(CPACK_PACKAGE_VENDOR Kestrane)
set(CPACK_PACKAGE_CONTACT "Kestrane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "digital orrery of the solar system")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Kestrane computes and draws, for any date and time, the Sun, the nine planets, the Moon, 21 satellites of "
    "Jupiter, Saturn and Uranus, asteroids and comets from a catalogue of orbital elements, and spacecraft "
    "trajectories. It comes with the element importer elemimport, which turns Minor Planet Center element "
    "files into catalogues.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
include(CPack)
