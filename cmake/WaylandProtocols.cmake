# Client code for Wayland protocols, made from their XML descriptions by wayland-scanner when
# building: a header and the interfaces' tables for each. Debian's libwayland-bin has the scanner,
# wayland-protocols the common descriptions.
#
#   wayland_protocol_library(<target> <description.xml>...)
#
# makes a static library <target> that holds the tables of every description given and links
# libwayland-client; its users include "<name>-client-protocol.h", <name> being the file's name
# without ".xml". The tables are C, which the top level enables: in C++ their const definitions
# would not be seen from other files.
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
find_path(WAYLAND_CLIENT_INCLUDE_DIR wayland-client.h REQUIRED)
find_library(WAYLAND_CLIENT_LIBRARY wayland-client REQUIRED)
set(WAYLAND_PROTOCOLS_DIR /usr/share/wayland-protocols CACHE PATH "Where wayland-protocols keeps its descriptions")

function(wayland_protocol_library target)
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(sources)
  foreach(description IN LISTS ARGN)
    get_filename_component(name "${description}" NAME_WE)
    set(header "${folder}/${name}-client-protocol.h")
    set(code "${folder}/${name}-protocol.c")
    add_custom_command(
      OUTPUT "${header}" "${code}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
      COMMAND "${WAYLAND_SCANNER}" client-header "${description}" "${header}"
      COMMAND "${WAYLAND_SCANNER}" private-code "${description}" "${code}"
      DEPENDS "${description}"
      COMMENT "Making the client code of ${name}"
      VERBATIM)
    list(APPEND sources "${header}" "${code}")
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${folder}" "${WAYLAND_CLIENT_INCLUDE_DIR}")
  target_link_libraries(${target} PUBLIC "${WAYLAND_CLIENT_LIBRARY}")
endfunction()
