# What an installed greeting holds besides the program, and the Debian package CPack makes of it.
set(CPACK_PACKAGE_CONTACT "New Year Greeting developers <greeting@example.org>")
add_subdirectory(data)

set(CPACK_GENERATOR DEB)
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
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Qt and the C++ runtime come from the executable's libraries; the fonts are only loaded by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
# Debian packages carry no debugging symbols in their programs.
set(CPACK_STRIP_FILES ON)
include(CPack)
