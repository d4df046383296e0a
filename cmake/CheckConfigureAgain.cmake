# Configures the Ninja build folder BUILD of SOURCE again, with the options in its cache, and
# checks that a real build then has nothing to do and that the files the configure step
# generates kept their modification times. A configure step that rewrites a file the build
# reads (a precompiled header's source, say) rebuilds part of the program at every start of
# the test command; one that rewrites a file no build step reads (the include check's layer
# list) leaves the build nothing to do and is seen only in the file's time. The glob check
# runs on every build, so only a real build tells. The builds use the parallelism in
# CMAKE_BUILD_PARALLEL_LEVEL, as the caller's own build does.
#   cmake -DSOURCE=<source folder> -DBUILD=<build folder> -P CheckConfigureAgain.cmake
if(NOT SOURCE OR NOT BUILD)
  message(FATAL_ERROR "Usage: cmake -DSOURCE=<source folder> -DBUILD=<build folder> -P CheckConfigureAgain.cmake")
endif()

# What configuring writes into the build folder: the precompiled headers' source and the
# include check's layer list.
set(generated sonvia_pch.cpp sonvia_layers.cmake)

set(parallel "")
if(NOT "$ENV{CMAKE_BUILD_PARALLEL_LEVEL}" STREQUAL "")
  set(parallel --parallel "$ENV{CMAKE_BUILD_PARALLEL_LEVEL}")
endif()

function(_run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(NOTICE "${out}")
    message(FATAL_ERROR "${what} failed (${rc}); its output is above.")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

# The modification times of the generated files, to the microsecond, in their order.
function(_times out)
  set(times "")
  foreach(name IN LISTS generated)
    if(NOT EXISTS ${BUILD}/${name})
      message(FATAL_ERROR "${BUILD}/${name} is missing: the build folder was not configured with the tests.")
    endif()
    file(TIMESTAMP ${BUILD}/${name} time "%Y-%m-%d %H:%M:%S.%f" UTC)
    list(APPEND times "${time}")
  endforeach()
  set(${out} "${times}" PARENT_SCOPE)
endfunction()

# Up to date first, so that what the last build step finds comes of the configure alone.
_run("The build before configuring again" ${CMAKE_COMMAND} --build ${BUILD} ${parallel})
_times(before)
_run("Configuring again" ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD})
_times(after)
_run("The build after configuring again" ${CMAKE_COMMAND} --build ${BUILD} ${parallel})

string(REGEX MATCHALL "\\[[0-9]+/[0-9]+\\] [^\n]*" steps "${out}")
list(FILTER steps EXCLUDE REGEX "^\\[[0-9]+/[0-9]+\\] Re-checking globbed directories\\.\\.\\.$")
if(steps OR NOT out MATCHES "ninja: no work to do\\.")
  message(NOTICE "${out}")
  message(FATAL_ERROR "Configuring an unchanged tree again left the build work to do (above).")
endif()
set(rewritten "")
foreach(name then now IN ZIP_LISTS generated before after)
  if(NOT then STREQUAL now)
    string(APPEND rewritten "\n  ${name}: ${then} before, ${now} after")
  endif()
endforeach()
if(rewritten)
  message(FATAL_ERROR "Configuring an unchanged tree again wrote generated files anew (UTC):${rewritten}")
endif()
message(STATUS "Configured again; the build had nothing to do and the generated files were not written.")
