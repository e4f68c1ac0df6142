# Client code for Wayland protocols, generated from their XML descriptions by wayland-scanner when
# building. Debian's libwayland-bin has the scanner, wayland-protocols the common descriptions.
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
find_path(WAYLAND_CLIENT_INCLUDE_DIR wayland-client.h REQUIRED)
find_library(WAYLAND_CLIENT_LIBRARY wayland-client REQUIRED)
set(WAYLAND_PROTOCOLS_DIR /usr/share/wayland-protocols CACHE PATH "Where wayland-protocols keeps its descriptions")

# Adds to `target` the client code of the protocol described in `xml`: "<name>-client.h", which
# the target's sources include, and the interfaces' tables. The header's folder is public, so that
# what links the target can include it too.
function(add_wayland_protocol target xml)
  get_filename_component(name ${xml} NAME_WE)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/wayland-protocols)
  set(header ${folder}/${name}-client.h)
  set(code ${folder}/${name}-protocol.c)
  add_custom_command(OUTPUT ${header} ${code}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${header}
    COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code}
    DEPENDS ${xml} VERBATIM)
  target_sources(${target} PRIVATE ${header} ${code})
  target_include_directories(${target} PUBLIC ${folder})
endfunction()
