# The community site's domain, named by the greeting and one phrase. It is compiled into a string
# literal, so anything that could end or change that literal is refused here.
set(SITE_DOMAIN "example.org" CACHE STRING "Domain of the community site the greeting names")

function(check_site_domain value)
  string(LENGTH "${value}" bytes)
  if(bytes EQUAL 0)
    message(FATAL_ERROR "SITE_DOMAIN is empty; give the site's domain, e.g. -DSITE_DOMAIN=example.org")
  endif()
  if(bytes GREATER 253)
    message(FATAL_ERROR "SITE_DOMAIN is ${bytes} bytes long; a domain name has at most 253")
  endif()
  # Byte by byte: control characters, blanks, quotes and backslashes.
  string(HEX "${value}" hex)
  string(REGEX MATCHALL ".." hex_bytes "${hex}")
  foreach(byte IN LISTS hex_bytes)
    if(byte MATCHES "^[01].$|^7f$")
      message(FATAL_ERROR "SITE_DOMAIN \"${value}\" contains a control character (byte 0x${byte})")
    endif()
    if(byte MATCHES "^(20|22|27|5c)$")
      message(FATAL_ERROR "SITE_DOMAIN \"${value}\" contains a blank, a quote or a backslash")
    endif()
  endforeach()
  # Internationalised domains are welcome, but only as well-formed UTF-8.
  set(ascii "[0-7][0-9a-f]")
  set(tail "[89ab][0-9a-f]")
  set(utf8 "^(${ascii}|(c[2-9a-f]|d[0-9a-f])${tail}|e[0-9a-f]${tail}${tail}|f[0-4]${tail}${tail}${tail})*$")
  if(NOT hex MATCHES "${utf8}")
    message(FATAL_ERROR "SITE_DOMAIN \"${value}\" is not valid UTF-8")
  endif()
endfunction()

check_site_domain("${SITE_DOMAIN}")
