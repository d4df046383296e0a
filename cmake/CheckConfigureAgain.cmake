# Configures the Ninja build folder BUILD of SOURCE again, with the options in its cache, and
# checks that a real build then has nothing to do. A configure step that rewrites a file the
# build reads (a precompiled header's source, say) rebuilds part of the program at every start
# of the test command. The glob check runs on every build, so only a real build tells.
#   cmake -DSOURCE=<source folder> -DBUILD=<build folder> -P CheckConfigureAgain.cmake
if(NOT SOURCE OR NOT BUILD)
  message(FATAL_ERROR "Usage: cmake -DSOURCE=<source folder> -DBUILD=<build folder> -P CheckConfigureAgain.cmake")
endif()

function(_run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(NOTICE "${out}")
    message(FATAL_ERROR "${what} failed (${rc}); its output is above.")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

# Up to date first, so that what the last build step finds comes of the configure alone.
_run("The build before configuring again" ${CMAKE_COMMAND} --build ${BUILD})
_run("Configuring again" ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD})
_run("The build after configuring again" ${CMAKE_COMMAND} --build ${BUILD})

string(REGEX MATCHALL "\\[[0-9]+/[0-9]+\\] [^\n]*" steps "${out}")
list(FILTER steps EXCLUDE REGEX "^\\[[0-9]+/[0-9]+\\] Re-checking globbed directories\\.\\.\\.$")
if(steps OR NOT out MATCHES "ninja: no work to do\\.")
  message(NOTICE "${out}")
  message(FATAL_ERROR "Configuring an unchanged tree again left the build work to do (above).")
endif()
message(STATUS "Configured again; the build had nothing to do.")
