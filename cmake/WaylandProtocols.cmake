# Client code for Wayland protocols, which wayland-scanner makes at build time from their XML
# descriptions (Debian's libwayland-bin, libwayland-dev and wayland-protocols).
#
#   wayland_protocol(TARGET XML)
#
# gives TARGET the code for the protocol described in XML, its header "NAME-client-protocol.h" (NAME
# being the description's file name without ".xml") on its include path, and libwayland-client, which
# that code refers to. A relative XML names a description of wayland-protocols, such as
# "stable/viewporter/viewporter.xml"; an absolute one is used as it is, such as one of our own.

# wayland-scanner writes C.
enable_language(C)

function(wayland_protocol target xml)
  find_package(PkgConfig REQUIRED)
  if(NOT IS_ABSOLUTE "${xml}")
    pkg_get_variable(protocols_dir wayland-protocols pkgdatadir)
    if(NOT protocols_dir)
      message(FATAL_ERROR "wayland_protocol: the protocol descriptions of wayland-protocols are not installed")
    endif()
    set(xml "${protocols_dir}/${xml}")
  endif()
  if(NOT TARGET PkgConfig::WaylandClient)
    pkg_check_modules(WaylandClient REQUIRED IMPORTED_TARGET GLOBAL wayland-client)
  endif()
  find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)

  get_filename_component(name "${xml}" NAME_WLE)
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/wayland-protocols")
  set(header "${folder}/${name}-client-protocol.h")
  set(code "${folder}/${name}-protocol.c")
  add_custom_command(OUTPUT "${header}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
    COMMAND "${WAYLAND_SCANNER}" client-header "${xml}" "${header}"
    DEPENDS "${xml}" VERBATIM)
  add_custom_command(OUTPUT "${code}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
    COMMAND "${WAYLAND_SCANNER}" private-code "${xml}" "${code}"
    DEPENDS "${xml}" VERBATIM)
  target_sources(${target} PRIVATE "${header}" "${code}")
  target_include_directories(${target} PRIVATE "${folder}")
  target_link_libraries(${target} PRIVATE PkgConfig::WaylandClient)
endfunction()
