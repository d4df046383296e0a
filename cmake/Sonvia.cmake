# wxWidgets through wx-config, split into the non-GUI part (base, net, xml) that the
# lower layers may link and the GUI part that only the upper layers link.
find_program(WX_CONFIG NAMES wx-config REQUIRED)

function(sonvia_wx_target name libs)
  execute_process(COMMAND ${WX_CONFIG} --cxxflags ${libs} OUTPUT_VARIABLE cxxflags OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${WX_CONFIG} --libs ${libs} OUTPUT_VARIABLE ldflags OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(cxxflags UNIX_COMMAND "${cxxflags}")
  separate_arguments(ldflags UNIX_COMMAND "${ldflags}")
  set(incs "")
  set(opts "")
  foreach(f IN LISTS cxxflags)
    if(f MATCHES "^-I(.*)")
      list(APPEND incs "${CMAKE_MATCH_1}")
    else()
      list(APPEND opts "${f}")
    endif()
  endforeach()
  add_library(${name} INTERFACE)
  target_include_directories(${name} SYSTEM INTERFACE ${incs})
  target_compile_options(${name} INTERFACE ${opts})
  target_link_libraries(${name} INTERFACE ${ldflags})
endfunction()

sonvia_wx_target(sonvia_wxbase "base,net,xml")
sonvia_wx_target(sonvia_wxgui "std,aui,html,xml,net,adv")

# GTK itself, for the few documented GTK calls that wxWidgets has no word for; used only
# under __WXGTK__.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SONVIA_GTK REQUIRED IMPORTED_TARGET gtk+-3.0)
add_library(sonvia_gtk INTERFACE)
target_link_libraries(sonvia_gtk INTERFACE PkgConfig::SONVIA_GTK)

option(SONVIA_WERROR "Treat compiler warnings as errors" OFF)
add_library(sonvia_warnings INTERFACE)
target_compile_options(sonvia_warnings INTERFACE -Wall -Wextra -Wshadow)
# Clashes of the one-definition rule between files show where the linker sees all of them
# (a build with -flto).
target_link_options(sonvia_warnings INTERFACE -Wodr)
if(SONVIA_WERROR)
  target_compile_options(sonvia_warnings INTERFACE -Werror)
endif()

# The program's own code (its libraries, precompiled headers and executables) links
# sonvia_checked: under the sanitizers it is also checked for undefined behaviour. Test and
# bench code is checked for memory faults only: instrumenting it for undefined behaviour
# as well would cost a third of the build and check nothing of the program.
add_library(sonvia_checked INTERFACE)
if(SONVIA_SANITIZE)
  add_compile_options(-fsanitize=address -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  target_compile_options(sonvia_checked INTERFACE -fsanitize=undefined -fno-sanitize-recover=undefined)
  # Line tables are all the sanitizer reports need; full debug info doubles build time and size.
  add_compile_options($<$<CONFIG:Debug>:-g1>)
endif()

# The wx headers are the bulk of every translation unit. They are precompiled once per kind
# (window-free or GUI, library or test) and every target of that kind reuses that header:
# a precompiled header is large and slow to build, one per target would cost gigabytes.
set(SONVIA_PCH_BASE <wx/string.h> <wx/stream.h> <wx/log.h> <wx/xml/xml.h> <vector> <string> <cstdint>)
set(SONVIA_PCH_GUI <wx/wx.h> ${SONVIA_PCH_BASE})
# Written only when its text changes, so that configuring again rebuilds no precompiled header.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/sonvia_pch.cpp CONTENT "// holds the shared precompiled headers\n" @ONLY)
function(_sonvia_pch_target name wx)
  add_library(${name} STATIC ${PROJECT_BINARY_DIR}/sonvia_pch.cpp)
  target_link_libraries(${name} PRIVATE sonvia_warnings ${wx} ${ARGN})
  target_precompile_headers(${name} PRIVATE ${_pch_headers})
endfunction()
set(_pch_headers ${SONVIA_PCH_BASE})
_sonvia_pch_target(pch_base sonvia_wxbase sonvia_checked)
set(_pch_headers ${SONVIA_PCH_GUI})
_sonvia_pch_target(pch_gui sonvia_wxgui sonvia_checked)

# Libraries are static archives that executables link whole (sonvia_link), so that no class
# registered for creation by name is dropped by the linker.
# With GUI the library links the GUI part of wxWidgets, else the non-GUI part.
function(sonvia_library name)
  cmake_parse_arguments(L "GUI" "" "" ${ARGN})
  add_library(${name} STATIC ${L_UNPARSED_ARGUMENTS})
  set_property(GLOBAL APPEND PROPERTY SONVIA_LIBRARIES ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE sonvia_warnings sonvia_checked)
  if(L_GUI)
    target_link_libraries(${name} PUBLIC sonvia_wxgui)
    target_precompile_headers(${name} REUSE_FROM pch_gui)
  else()
    target_link_libraries(${name} PUBLIC sonvia_wxbase)
    target_precompile_headers(${name} REUSE_FROM pch_base)
  endif()
endfunction()

# Libraries list their dependencies with sonvia_depends (plain static linking, transitive).
function(sonvia_depends target)
  target_link_libraries(${target} ${ARGN})
endfunction()

# Collects the sonvia static libraries that `target` reaches, depth first.
function(_sonvia_closure target out)
  set(seen ${${out}})
  foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(libs ${target} ${prop})
    if(NOT libs)
      continue()
    endif()
    foreach(lib IN LISTS libs)
      if(lib MATCHES "^sonvia_" AND TARGET ${lib} AND NOT lib IN_LIST seen)
        get_target_property(kind ${lib} TYPE)
        if(kind STREQUAL "STATIC_LIBRARY")
          list(APPEND seen ${lib})
          _sonvia_closure(${lib} seen)
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Puts every sonvia library an executable reaches into it whole, once; runs when all
# folders are read, so the libraries' own dependencies are known.
function(_sonvia_link_whole target)
  set(libs "")
  _sonvia_closure(${target} libs)
  set(opts "LINKER:--whole-archive")
  foreach(lib IN LISTS libs)
    list(APPEND opts "$<TARGET_FILE:${lib}>")
  endforeach()
  list(APPEND opts "LINKER:--no-whole-archive")
  target_link_options(${target} PRIVATE ${opts})
endfunction()

# Writes, for the include check, each sonvia library's source folders and the libraries it
# reaches through its sonvia_depends lists, as a CMake script; runs when all folders are read.
function(_sonvia_write_layers file)
  get_property(libs GLOBAL PROPERTY SONVIA_LIBRARIES)
  set(text "set(SONVIA_LIBS ${libs})\n")
  foreach(lib IN LISTS libs)
    get_target_property(sources ${lib} SOURCES)
    get_target_property(dir ${lib} SOURCE_DIR)
    set(folders "")
    foreach(src IN LISTS sources)
      if(NOT IS_ABSOLUTE ${src})
        set(src ${dir}/${src})
      endif()
      get_filename_component(folder ${src} DIRECTORY)
      list(APPEND folders ${folder})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set(deps "")
    _sonvia_closure(${lib} deps)
    string(APPEND text "set(SONVIA_FOLDERS_${lib} ${folders})\nset(SONVIA_DEPS_${lib} ${deps})\n")
  endforeach()
  # Replaced only when it changes: the include check may be reading it while the tree is
  # configured again.
  file(WRITE ${file}.new "${text}")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.new)
endfunction()

# Links an executable to sonvia libraries (and anything else); every class the libraries
# register for creation by name stays in it.
function(sonvia_link target)
  target_link_libraries(${target} PRIVATE ${ARGN})
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _sonvia_link_whole [[${target}]])")
endfunction()

# GUI test programs run on a virtual display of their own (tests/on-display.sh).
find_program(XVFB Xvfb)
find_program(XAUTH xauth)
if(SONVIA_TESTS AND (NOT XVFB OR NOT XAUTH))
  message(FATAL_ERROR "The GUI tests need Xvfb and xauth (apt-get install xvfb xauth).")
endif()
set(SONVIA_ON_DISPLAY bash ${PROJECT_SOURCE_DIR}/tests/on-display.sh)

# Tests that build windows fail on any GTK critical in their output, whatever their exit code.
function(sonvia_gui_test_checks)
  set_tests_properties(${ARGN} PROPERTIES FAIL_REGULAR_EXPRESSION "Gtk-CRITICAL")
endfunction()

# The test suites (TEST, TEST_F, TEST_P) of GoogleTest sources, each once.
function(_sonvia_test_suites out)
  set(suites "")
  foreach(src IN LISTS ARGN)
    file(STRINGS ${src} lines REGEX "^[ \t]*TEST(_F|_P)?\\([ \t]*[A-Za-z0-9_]+[ \t]*,")
    foreach(line IN LISTS lines)
      if(line MATCHES "TEST(_F|_P)?\\([ \t]*([A-Za-z0-9_]+)")
        list(APPEND suites ${CMAKE_MATCH_2})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  set(${out} ${suites} PARENT_SCOPE)
endfunction()

# One GoogleTest executable per library; GUI tests run under a virtual display.
# With SUITES each test suite of the sources is a CTest entry of its own, <name>.<suite>, so
# that CTest runs the suites side by side; the entry <name> runs the tests of any other
# suite (one added since CMake last read the sources). EXCLUDE: GoogleTest filter patterns
# that none of these entries runs. ENV: environment variables (NAME=value) of every entry.
function(sonvia_test name)
  cmake_parse_arguments(T "GUI;SUITES" "" "SOURCES;LIBS;EXCLUDE;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  sonvia_link(${name} ${T_LIBS})
  # Every test file sees the printers of tests/support (through the precompiled header).
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main sonvia_warnings sonvia_test_support)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(T_GUI)
    set(kind gui)
    target_link_libraries(${name} PRIVATE sonvia_test_gtk_checks)
  else()
    set(kind base)
  endif()
  if(NOT TARGET pch_test_${kind})
    set(_pch_headers <gtest/gtest.h> ${SONVIA_PCH_BASE} "${PROJECT_SOURCE_DIR}/tests/support/Printers.h")
    _sonvia_pch_target(pch_test_${kind} sonvia_wx${kind} GTest::gtest)
  endif()
  target_precompile_headers(${name} REUSE_FROM pch_test_${kind})
  set(command $<TARGET_FILE:${name}>)
  if(T_GUI)
    set(command ${SONVIA_ON_DISPLAY} $<TARGET_FILE:${name}>)
  endif()
  set(entries ${name})
  if(T_SUITES OR T_EXCLUDE)
    set(rest ${T_EXCLUDE})
    if(T_SUITES)
      _sonvia_test_suites(suites ${T_SOURCES})
      foreach(suite IN LISTS suites)
        set(filter "${suite}.*:*/${suite}.*")
        if(T_EXCLUDE)
          list(JOIN T_EXCLUDE ":" excluded)
          string(APPEND filter "-${excluded}")
        endif()
        add_test(NAME ${name}.${suite} COMMAND ${command} --gtest_filter=${filter})
        list(APPEND entries ${name}.${suite})
        list(APPEND rest "${suite}.*" "*/${suite}.*")
      endforeach()
    endif()
    list(JOIN rest ":" rest)
    add_test(NAME ${name} COMMAND ${command} --gtest_filter=-${rest})
  else()
    add_test(NAME ${name} COMMAND ${command})
  endif()
  if(T_GUI)
    list(APPEND T_ENV "ASAN_OPTIONS=detect_leaks=0")
    sonvia_gui_test_checks(${entries})
  endif()
  if(T_ENV)
    set_tests_properties(${entries} PROPERTIES ENVIRONMENT "${T_ENV}")
  endif()
  set_tests_properties(${entries} PROPERTIES TIMEOUT 600)
endfunction()
