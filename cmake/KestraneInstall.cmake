# cmake --install: one program folder that holds everything the orrery finds
# beside itself, plus the commands in bin/, a desktop entry and the icon.
#
#   <prefix>/lib/kestrane/   orrery, elemimport, template.sky,
#                            "MPC (10000).db", mpcorb.imd, mpcorb-sample.dat
#   <prefix>/bin/orrery, <prefix>/bin/elemimport   symbolic links into it
#   <prefix>/share/applications/kestrane.desktop
#   <prefix>/share/icons/hicolor/<n>x<n>/apps/kestrane.png
#
# The programs find their folder through the link, so the orrery reads its
# template and catalogue there. When the folder cannot be written (a system
# install run by a user), "kx.ini", "last.sky" and the other files it writes
# go to the user's data folder (~/.local/share/Kestrane).
set(KESTRANE_INSTALL_DIR "lib/kestrane" CACHE STRING "Program folder under the install prefix")

install(TARGETS orrery elemimport RUNTIME DESTINATION ${KESTRANE_INSTALL_DIR})
install(FILES
  ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/template.sky
  "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/MPC (10000).db"
  ${PROJECT_SOURCE_DIR}/data/mpcorb.imd
  ${PROJECT_SOURCE_DIR}/data/mpcorb-sample.dat
  DESTINATION ${KESTRANE_INSTALL_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION share/icons)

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
  configure_file(\"${PROJECT_SOURCE_DIR}/app/qt/kestrane.desktop.in\" \"${CMAKE_BINARY_DIR}/kestrane.desktop\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\" TYPE FILE
       FILES \"${CMAKE_BINARY_DIR}/kestrane.desktop\")
")
