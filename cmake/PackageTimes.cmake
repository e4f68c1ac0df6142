# Read by cpack before it installs and packs: a SOURCE_DATE_EPOCH of the caller's wins, else the
# release's time that cmake/Packaging.cmake took from the changelog.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_RELEASE_EPOCH})
endif()
