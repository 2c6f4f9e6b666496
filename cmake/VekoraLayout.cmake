# Where the installed programs and what they ship end up, and how a running program finds its
# skins, fonts and user guides again (the generated InstallLayout.h).
#
# Installed layout (relative to the prefix; each folder is a cache variable):
#   lib/vekora-control-hub/          VekoraDriver, vekora-ctl, libVKUI.so, libTarnexio.so
#                                    (the device library is loaded from the program's folder,
#                                    and the programs find libVKUI.so through RPATH $ORIGIN)
#   bin/                             symbolic links to the two programs; vekora-kbd-sim
#   share/vekora-control-hub/        skins/, font/, doc/
# In the build tree the same resources lie in the build folder itself, which a marker file
# names; programs below it find them there.
include(GNUInstallDirs)

set(VEKORA_INSTALL_PROGRAMDIR "lib/vekora-control-hub" CACHE PATH
    "Folder of the programs, libVKUI.so and libTarnexio.so (relative to the prefix)")
set(VEKORA_INSTALL_RESOURCEDIR "${CMAKE_INSTALL_DATADIR}/vekora-control-hub" CACHE PATH
    "Folder of the skins, fonts and user guides (relative to the prefix)")
set(VEKORA_INSTALL_UDEVRULESDIR "lib/udev/rules.d" CACHE PATH
    "Folder of the udev rule (relative to the prefix)")

foreach(dir PROGRAMDIR RESOURCEDIR UDEVRULESDIR)
  if(IS_ABSOLUTE "${VEKORA_INSTALL_${dir}}")
    message(FATAL_ERROR "VEKORA_INSTALL_${dir} must be relative to the prefix, so that the "
                        "programs find their resources under any prefix and DESTDIR")
  endif()
endforeach()

# Both folders move together with the prefix, so the way from one to the other is fixed.
file(RELATIVE_PATH VEKORA_RESOURCES_FROM_PROGRAM "/prefix/${VEKORA_INSTALL_PROGRAMDIR}"
     "/prefix/${VEKORA_INSTALL_RESOURCEDIR}")

set(VEKORA_BUILD_TREE_MARKER "vekora-build-tree")
file(WRITE ${CMAKE_BINARY_DIR}/${VEKORA_BUILD_TREE_MARKER}
     "This folder is a Vekora Control Hub build tree. Programs built below it take their\n"
     "skins, fonts and user guides from here (skins/, font/, doc/).\n")

configure_file(${CMAKE_CURRENT_LIST_DIR}/InstallLayout.h.in
               ${CMAKE_BINARY_DIR}/generated/InstallLayout.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)
