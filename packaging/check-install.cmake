# Installs the build into a fresh folder and checks the installed game as a player meets it:
# the programs carry no build path, find the installed data, and never fall back on the build
# tree's. Run by ctest: cmake -DBUILD_DIR=... -DWORK_DIR=... -P check-install.cmake
string(RANDOM LENGTH 8 suffix)
set(prefix "${WORK_DIR}/installed-${suffix}")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

foreach(program kelmir velcora sundavor)
  if(NOT CHECK_BUILD_PATH)
    break()
  endif()
  file(READ "${prefix}/bin/${program}" bytes HEX)
  string(HEX "${BUILD_DIR}" build_hex)
  string(TOLOWER "${build_hex}" build_hex)
  string(FIND "${bytes}" "${build_hex}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the installed ${program} names the build folder ${BUILD_DIR}")
  endif()
endforeach()

# The installed game starts at its title and main menu from any folder...
set(game "${prefix}/game")
file(MAKE_DIRECTORY "${game}")
execute_process(COMMAND "${prefix}/bin/kelmir" --headless --dir "${game}" --keys "x"
                WORKING_DIRECTORY / RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 3 OR NOT err MATCHES "Your command")
  message(FATAL_ERROR "the installed kelmir did not reach the main menu (${status}): ${err}")
endif()
# ...and without its installed title image it says so, instead of taking the build tree's.
file(REMOVE "${prefix}/share/zod/tinit.bld")
execute_process(COMMAND "${prefix}/bin/kelmir" --headless --dir "${game}" --keys "x"
                WORKING_DIRECTORY / RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(err MATCHES "Your command")
  message(FATAL_ERROR "the installed kelmir found a title image that was not installed")
endif()

foreach(doc LICENSE copyright)
  if(NOT EXISTS "${prefix}/share/doc/zod/${doc}")
    message(FATAL_ERROR "share/doc/zod/${doc} is not installed")
  endif()
endforeach()
file(REMOVE_RECURSE "${prefix}")
