# Copies every file of SRC into DST unless DST already holds a file of that
# name: the data directory beside the program is the user's, and a rebuild must
# never overwrite persons, places or settings they have changed.
file(MAKE_DIRECTORY "${DST}")
file(GLOB files RELATIVE "${SRC}" "${SRC}/*")
foreach(f IN LISTS files)
    if(IS_DIRECTORY "${SRC}/${f}" OR f STREQUAL "README.md" OR f MATCHES "\\.(csv|py)$")
        continue()
    endif()
    if(NOT EXISTS "${DST}/${f}")
        file(COPY "${SRC}/${f}" DESTINATION "${DST}")
    endif()
endforeach()
