# Builds the page (the web preset's build, into a folder of the calling build): cmake -P with
# SOURCE (the source tree) and BINARY (the folder).
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja
          -DCMAKE_TOOLCHAIN_FILE=${SOURCE}/web/toolchain.cmake -DCMAKE_BUILD_TYPE=MinSizeRel
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} -j 8 COMMAND_ERROR_IS_FATAL ANY)
