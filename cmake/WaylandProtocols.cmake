# Code for Wayland protocols, made from their XML descriptions by wayland-scanner when building: a
# header and the interfaces' tables for each. Debian's libwayland-bin has the scanner,
# wayland-protocols the common descriptions.
#
#   wayland_protocol_library(<target> [SERVER] <description.xml>...)
#
# makes a static library <target> that holds the tables of every description given and links
# libwayland-client, or libwayland-server for SERVER; its users include "<name>-client-protocol.h",
# or "<name>-server-protocol.h", <name> being the file's name without ".xml". The tables are C,
# which the top level enables: in C++ their const definitions would not be seen from other files.
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
find_path(WAYLAND_CLIENT_INCLUDE_DIR wayland-client.h REQUIRED)
find_library(WAYLAND_CLIENT_LIBRARY wayland-client REQUIRED)
find_library(WAYLAND_SERVER_LIBRARY wayland-server REQUIRED)
set(WAYLAND_PROTOCOLS_DIR /usr/share/wayland-protocols CACHE PATH "Where wayland-protocols keeps its descriptions")

function(wayland_protocol_library target)
  cmake_parse_arguments(PARSE_ARGV 1 protocols "SERVER" "" "")
  set(side client)
  if(protocols_SERVER)
    set(side server)
  endif()
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(sources)
  foreach(description IN LISTS protocols_UNPARSED_ARGUMENTS)
    get_filename_component(name "${description}" NAME_WE)
    set(header "${folder}/${name}-${side}-protocol.h")
    set(code "${folder}/${name}-protocol.c")
    add_custom_command(
      OUTPUT "${header}" "${code}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
      COMMAND "${WAYLAND_SCANNER}" ${side}-header "${description}" "${header}"
      COMMAND "${WAYLAND_SCANNER}" private-code "${description}" "${code}"
      DEPENDS "${description}"
      COMMENT "Making the ${side} code of ${name}"
      VERBATIM)
    list(APPEND sources "${header}" "${code}")
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${folder}" "${WAYLAND_CLIENT_INCLUDE_DIR}")
  if(protocols_SERVER)
    target_link_libraries(${target} PUBLIC "${WAYLAND_SERVER_LIBRARY}")
  else()
    target_link_libraries(${target} PUBLIC "${WAYLAND_CLIENT_LIBRARY}")
  endif()
endfunction()
