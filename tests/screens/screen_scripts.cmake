# Screen scripts: tests/screens/NAME.scr, each one CTest test "screens.NAME"
# (label "screens": ctest -L screens), played by the runner whose patterns
# match its name.
#
# qiv_add_screen_runner(NAME SOURCES src... LIBS lib... SCRIPTS pattern...)
#   builds the runner NAME from SOURCES (which define qiv::test::screenPrograms)
#   and registers every tests/screens script matching a pattern (a glob such as
#   "browser-*.scr") as a test. New scripts are found at the next build.

set(QIV_SCREENS_DIR ${CMAKE_CURRENT_LIST_DIR})
set_property(GLOBAL PROPERTY QIV_SCREENS_DIR ${QIV_SCREENS_DIR})

# Rewrites the pictures of every script from what the programs show. Review
# the diff of tests/screens before committing it.
add_custom_target(screens-regenerate
  COMMENT "Rewriting the screen scripts' pictures from the programs")

function(qiv_add_screen_runner name)
  cmake_parse_arguments(R "" "" "SOURCES;LIBS;SCRIPTS" ${ARGN})
  add_executable(${name} ${R_SOURCES})
  target_link_libraries(${name} PRIVATE ${R_LIBS} qiv_screen_main qiv_test_support)
  set(scripts "")
  foreach(pattern ${R_SCRIPTS})
    file(GLOB found CONFIGURE_DEPENDS ${QIV_SCREENS_DIR}/${pattern})
    list(APPEND scripts ${found})
  endforeach()
  list(REMOVE_DUPLICATES scripts)
  set_property(GLOBAL APPEND PROPERTY QIV_CLAIMED_SCREEN_SCRIPTS ${scripts})
  foreach(script ${scripts})
    get_filename_component(stem ${script} NAME_WE)
    add_test(NAME screens.${stem} COMMAND ${name} ${script})
    # A program that never waits for a key again would hold the test: it
    # fails after a minute instead.
    set_tests_properties(screens.${stem} PROPERTIES ENVIRONMENT "TZ=UTC;LC_ALL=C" TIMEOUT 60
                                                   LABELS screens)
  endforeach()
  if(scripts)
    add_custom_target(screens-regenerate-${name}
      COMMAND ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C $<TARGET_FILE:${name}> --regenerate
              ${scripts}
      DEPENDS ${name}
      VERBATIM)
    add_dependencies(screens-regenerate screens-regenerate-${name})
  endif()
endfunction()

# A script that no runner's patterns match would never run: once every folder
# has added its runners, each such script becomes a test that fails saying so.
function(qiv_check_screen_scripts)
  get_property(dir GLOBAL PROPERTY QIV_SCREENS_DIR)
  file(GLOB all CONFIGURE_DEPENDS ${dir}/*.scr)
  get_property(claimed GLOBAL PROPERTY QIV_CLAIMED_SCREEN_SCRIPTS)
  foreach(script ${all})
    if(NOT script IN_LIST claimed)
      get_filename_component(stem ${script} NAME_WE)
      add_test(NAME screens.${stem}
               COMMAND sh -c "echo \"$0: no screen runner plays this script\"; exit 1" ${script})
      set_tests_properties(screens.${stem} PROPERTIES LABELS screens)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL qiv_check_screen_scripts)
