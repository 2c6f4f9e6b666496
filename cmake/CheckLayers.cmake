# Checks that no layer of app/ includes a header of a layer above it (run by ctest as
# "layering": cmake -DROOT=<source folder> -P CheckLayers.cmake). The link dependencies of the
# layer libraries catch calls that cross upwards; this catches the includes that would compile
# anyway (inline code, types only).
#
# Layers, lowest first, with the layers each may include besides its own:
#   model     app/device/*.h|cpp            -
#   hid       app/device/hid/               -
#   device    app/device/<other folders>/   model hid
#   store     app/store/                    model
#   xml       app/xml/                      store model
#   platform  app/platform/                 hid model
#   features  app/features/                 model store xml platform
#   core      app/core/                     every layer above
#   services  app/platform/files|open|rawinput/  every layer above (they link the core: the
#             file chooser, the links and the raw input reader serve the window program)
# app/ui (the window program) may include anything.
cmake_minimum_required(VERSION 3.25)

function(layer_of path out)
  if(path MATCHES "^app/platform/(files|open|rawinput)/")
    set(${out} services PARENT_SCOPE)
  elseif(path MATCHES "^app/device/hid/")
    set(${out} hid PARENT_SCOPE)
  elseif(path MATCHES "^app/device/[^/]+/")
    set(${out} device PARENT_SCOPE)
  elseif(path MATCHES "^app/device/")
    set(${out} model PARENT_SCOPE)
  elseif(path MATCHES "^app/(store|xml|platform|features|core|ui)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(allowed_model "")
set(allowed_hid "")
set(allowed_device model hid)
set(allowed_store model)
set(allowed_xml store model)
set(allowed_platform hid model)
set(allowed_features model store xml platform)
set(allowed_core model hid device store xml platform features)
set(allowed_services model hid device store xml platform features core)

file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/app/*.h ${ROOT}/app/*.cpp)
set(violations "")
foreach(source IN LISTS sources)
  layer_of(${source} layer)
  if(layer STREQUAL "" OR layer STREQUAL "ui")
    continue()
  endif()
  file(STRINGS ${ROOT}/${source} includes REGEX "^#include \"app/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
    layer_of(${included} target)
    if(target STREQUAL layer OR target STREQUAL "")
      continue()
    endif()
    if(NOT target IN_LIST allowed_${layer})
      list(APPEND violations "${source} (${layer}) includes ${included} (${target})")
    endif()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "A lower layer includes a higher one:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "layering: ${count} files of app/ keep to their layers")
