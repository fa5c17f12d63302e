# Fills the distribution folder: every file of DIST_FILES, those of DIST_OPTIONAL that exist,
# and DIST_TEMPLATE as VANTIC.FIL. Modes and times are kept, so an unchanged file is not copied
# again.
file(MAKE_DIRECTORY ${DIST_DIR})
file(COPY ${DIST_FILES} DESTINATION ${DIST_DIR})
foreach(optional IN LISTS DIST_OPTIONAL)
  if(EXISTS ${optional})
    file(COPY ${optional} DESTINATION ${DIST_DIR})
  endif()
endforeach()
if(DIST_TEMPLATE)
  configure_file(${DIST_TEMPLATE} ${DIST_DIR}/VANTIC.FIL COPYONLY)
endif()
