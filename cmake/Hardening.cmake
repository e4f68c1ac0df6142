# The hardening Debian builds its packages with (dpkg-buildflags with hardening=+all): fortified
# libc calls, stack protector, format checks, a position-independent program, and relocations made
# read-only before the program starts (full RELRO with immediate binding).
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Fortification needs the optimiser, which Debug builds go without.
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_compile_options(-Wdate-time -fstack-protector-strong -Wformat -Werror=format-security)
# hardening-check also asks for stack clash protection and control-flow protection.
add_compile_options(-fstack-clash-protection -fcf-protection)
add_link_options(-Wl,-z,relro -Wl,-z,now)
