# Install rules (`make install`, `cmake --install`, both with DESTDIR and any prefix) and the
# Debian package (`make package`, cpack -G DEB). Included at the end of the top-level
# CMakeLists.txt, when every target exists; the folders are those of VekoraLayout.cmake.
#
# The generated trees (skins, fonts, user guides, icons) are installed whole, as the build
# draws them: what skingen produces decides what ships.

set(programdir ${VEKORA_INSTALL_PROGRAMDIR})
set(resourcedir ${VEKORA_INSTALL_RESOURCEDIR})
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/packaging)
foreach(dir BINDIR DATADIR MANDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    message(FATAL_ERROR "CMAKE_INSTALL_${dir} must be relative to the prefix")
  endif()
endforeach()

# The folders, for the install check (tests/packaging), one `name=value` a line.
file(WRITE ${generated}/install-dirs
     "programdir=${programdir}\nresourcedir=${resourcedir}\n"
     "udevdir=${VEKORA_INSTALL_UDEVRULESDIR}\nbindir=${CMAKE_INSTALL_BINDIR}\n"
     "datadir=${CMAKE_INSTALL_DATADIR}\nmandir=${CMAKE_INSTALL_MANDIR}\n")

# --- Programs and libraries -------------------------------------------------------------------
# The programs, the toolkit and the device library lie side by side: the device library is
# loaded from the program's own folder, and RPATH $ORIGIN finds libVKUI.so there under any
# prefix. The window program is built by app/ui once it exists.
set(programs vekora-ctl)
if(TARGET VekoraDriver)
  list(PREPEND programs VekoraDriver)
endif()
set_target_properties(${programs} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS ${programs} RUNTIME DESTINATION ${programdir})
install(TARGETS VKUI Tarnexio LIBRARY DESTINATION ${programdir})

# bin/ holds relative symbolic links to them: /proc/self/exe and $ORIGIN resolve the link, so
# a program started through bin/ still finds its folder.
file(RELATIVE_PATH bin_to_programs "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${programdir}")
file(MAKE_DIRECTORY ${generated}/bin)
foreach(program IN LISTS programs)
  file(CREATE_LINK ${bin_to_programs}/${program} ${generated}/bin/${program} SYMBOLIC)
  install(FILES ${generated}/bin/${program} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# The simulator needs nothing beside it; with it the installed program can be tried without a
# keyboard (VEKORA_HID_SIM).
install(TARGETS vekora-kbd-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# --- Skins, fonts, user guides ----------------------------------------------------------------
install(DIRECTORY ${CMAKE_BINARY_DIR}/skins DESTINATION ${resourcedir}
        PATTERN "*.stamp" EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/font ${CMAKE_BINARY_DIR}/doc DESTINATION ${resourcedir}
        OPTIONAL PATTERN "*.stamp" EXCLUDE)

# --- Desktop integration ----------------------------------------------------------------------
install(FILES ${packaging}/udev/70-vekora.rules DESTINATION ${VEKORA_INSTALL_UDEVRULESDIR})
install(FILES ${packaging}/vekora-control-hub.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${packaging}/com.vekora.controlhub.metainfo.xml.in
               ${generated}/com.vekora.controlhub.metainfo.xml @ONLY)
install(FILES ${generated}/com.vekora.controlhub.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        OPTIONAL)

# --- Manual page of vekora-ctl, from its own --help -------------------------------------------
set(ctl_man ${generated}/man/vekora-ctl.1.gz)
add_custom_command(
  OUTPUT ${ctl_man}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/man
  COMMAND sh ${packaging}/man/help-to-man.sh $<TARGET_FILE:vekora-ctl>
          "configure Vekora keyboards from the command line"
          "Vekora Control Hub ${PROJECT_VERSION}" ${packaging}/man/vekora-ctl.tail ${ctl_man}
  DEPENDS vekora-ctl ${packaging}/man/help-to-man.sh ${packaging}/man/vekora-ctl.tail
  COMMENT "Writing the manual page of vekora-ctl from its --help"
  VERBATIM)
add_custom_target(manpages ALL DEPENDS ${ctl_man})
install(FILES ${ctl_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# --- Debian package ---------------------------------------------------------------------------
set(VEKORA_PACKAGE_MAINTAINER "Vekora Control Hub developers <support@vekora.com>" CACHE STRING
    "Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vekora-control-hub)
set(CPACK_PACKAGE_VENDOR Vekora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VEKORA_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration utility for Vekora keyboards")
set(CPACK_PACKAGE_DESCRIPTION
    "Vekora Control Hub sets up Vekora mechanical keyboards over USB: key remapping,\n"
    "built-in lighting effects, per-key colour layouts, macros, lights that follow the\n"
    "music, game mode locks and five onboard profiles, with XML export and import.\n"
    "It brings the window program VekoraDriver, the command-line tool vekora-ctl, the\n"
    "keyboard simulator vekora-kbd-sim and a udev rule that gives the logged-in user\n"
    "access to the keyboards' configuration interface.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.vekora.com/")
# Library dependencies come from the binaries themselves (dpkg-shlibdeps); the programs the
# window starts (xdg-open, a file chooser) are recommended.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, zenity | kdialog | xdg-desktop-portal")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${packaging}/debian/postinst ${packaging}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
