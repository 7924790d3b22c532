# The page's toolchain: Debian's emscripten, made to work from a plain checkout.
# - Its compiler runs JavaScript tools that need Debian's own node modules (acorn); another node
#   first on PATH does not find them, so NODE_PATH names Debian's module folder.
# - Its cache is read-only (and frozen): emcc still wants to lock it, so it gets a writable
#   folder whose entries link to the installed cache.
# Both are set for configuring here and, through the compiler and linker launchers, for every
# compile and link of the build.

find_program(ZOD_EMCC emcc)
if(NOT ZOD_EMCC)
  message(FATAL_ERROR "the web build needs emscripten's emcc (Debian: apt-get install emscripten)")
endif()
find_program(ZOD_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${ZOD_EM_CONFIG} EMSCRIPTEN_ROOT OUTPUT_VARIABLE ZOD_EMSCRIPTEN_ROOT
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${ZOD_EM_CONFIG} CACHE OUTPUT_VARIABLE ZOD_SYSTEM_EM_CACHE
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(ZOD_NODE_MODULES "")
foreach(dir /usr/share/nodejs /usr/lib/nodejs /usr/lib/node_modules)
  if(EXISTS ${dir}/acorn)
    set(ZOD_NODE_MODULES ${dir})
    break()
  endif()
endforeach()

# Made once, in the build folder; the compiler checks CMake runs in folders of their own find it
# in the environment.
if(DEFINED ENV{ZOD_EM_CACHE})
  set(ZOD_EM_CACHE $ENV{ZOD_EM_CACHE})
else()
  set(ZOD_EM_CACHE ${CMAKE_BINARY_DIR}/emscripten-cache)
  set(ENV{ZOD_EM_CACHE} ${ZOD_EM_CACHE})
endif()
if(NOT EXISTS ${ZOD_EM_CACHE}/sysroot)
  file(MAKE_DIRECTORY ${ZOD_EM_CACHE})
  file(GLOB entries ${ZOD_SYSTEM_EM_CACHE}/*)
  foreach(entry ${entries})
    get_filename_component(name ${entry} NAME)
    if(NOT name STREQUAL "cache.lock")
      file(CREATE_LINK ${entry} ${ZOD_EM_CACHE}/${name} SYMBOLIC)
    endif()
  endforeach()
endif()

set(ENV{EM_CACHE} ${ZOD_EM_CACHE})
set(ZOD_EM_ENV EM_CACHE=${ZOD_EM_CACHE})
if(ZOD_NODE_MODULES)
  set(ENV{NODE_PATH} ${ZOD_NODE_MODULES})
  list(APPEND ZOD_EM_ENV NODE_PATH=${ZOD_NODE_MODULES})
endif()
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env ${ZOD_EM_ENV})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env ${ZOD_EM_ENV})

include(${ZOD_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
