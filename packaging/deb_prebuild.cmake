# Runs in CPack after the files are installed into the staging tree and
# before the Debian package is made from it: a Debian package carries its
# manual pages and its changelog compressed with gzip -9n (no name, no
# time stamp, so the same sources make the same package).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${root}")
  message(FATAL_ERROR "no staging tree at ${root}")
endif()

function(kestro_gzip file)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip ${file} failed: ${rc}")
  endif()
endfunction()

file(GLOB_RECURSE pages "${root}/share/man/*.[1-9]")
foreach(page IN LISTS pages)
  kestro_gzip("${page}")
endforeach()

set(docdir "${root}/share/doc/${CPACK_PACKAGE_NAME}")
file(COPY_FILE "${CPACK_KESTRO_CHANGELOG}" "${docdir}/changelog")
kestro_gzip("${docdir}/changelog")
