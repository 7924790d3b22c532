# Run by CPack in its staging folder before the .deb is made (CPACK_PRE_BUILD_SCRIPTS).
set(share "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share")
if(NOT IS_DIRECTORY "${share}/man/man6")
  message(FATAL_ERROR "no manual pages in ${share}")
endif()
execute_process(COMMAND gzip -9n -c "${CMAKE_CURRENT_LIST_DIR}/changelog"
                OUTPUT_FILE "${share}/doc/zod/changelog.gz" COMMAND_ERROR_IS_FATAL ANY)
set(man6 "${share}/man/man6")
execute_process(COMMAND gzip -9n "${man6}/zod.6" COMMAND_ERROR_IS_FATAL ANY)
foreach(page kelmir velcora sundavor)
  file(REMOVE "${man6}/${page}.6")
  file(CREATE_LINK zod.6.gz "${man6}/${page}.6.gz" SYMBOLIC)
endforeach()
