# What a shipped greeting holds besides the program, and the package CPack makes of it: a Debian
# package on Linux, a .zip on Windows.
set(CPACK_PACKAGE_CONTACT "New Year Greeting developers <greeting@example.org>")
# Debian's synopsis starts without an article.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen New Year greeting that runs like a screensaver")
# The domain is compiled in, so the package says which one it carries.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "A sky-blue window covers the screen and wishes an online community a Happy\n"
  "New Year in Russian: the greeting jumps about, the community's in-jokes take\n"
  "turns, snow words fall, a clock ticks and the letter R crawls round the edge.\n"
  "A left click on the background ends it.\n"
  "\n"
  "This build greets ${SITE_DOMAIN}.")
# Neither package needs the programs' debugging symbols.
set(CPACK_STRIP_FILES ON)

# Two builds of one release pack the same bytes: CPack and the strip it runs take every file time
# from SOURCE_DATE_EPOCH, as Debian's reproducible builds do. Where it is unset, packing takes the
# time of the release's entry in the changelog (the last line of its first entry).
set(changelog ${PROJECT_SOURCE_DIR}/data/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} changelog_trailers REGEX "^ -- .+>  .+$")
if(NOT changelog_trailers)
  message(FATAL_ERROR "data/changelog has no entry ending in a dated \" -- name <address>  date\" line")
endif()
list(GET changelog_trailers 0 latest_trailer)
string(REGEX REPLACE "^.+>  " "" release_time "${latest_trailer}")
execute_process(COMMAND date -u -d "${release_time}" +%s
                OUTPUT_VARIABLE CPACK_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackageTimes.cmake)

if(WIN32)
  # Unpacked anywhere and started from there: the program and its screen saver copy (app/), a short
  # read-me that names the site it greets and says how to install the screen saver, and the licence,
  # both with Windows line ends. The line style reaches only the template's
  # own lines, not those of the description put in.
  string(REPLACE "\n" "\r\n" WINDOWS_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
  configure_file(data/windows/README.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${PROGRAM_NAME}-${PROJECT_VERSION}-windows-x64)
  include(CPack)
  return()
endif()

add_subdirectory(data)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Qt and the C++ runtime come from the executable's libraries; the fonts are only loaded by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
# On a Wayland desktop without Xwayland whose compositor lacks what the greeting's own Wayland room
# needs, Qt's Wayland platform shows the greeting instead.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
