# One static library per source layer; a layer links only the layers below it,
# so an include that points the wrong way fails to build.
#   solvane_layer(<target> FOLDERS <folders under src/> [DEPS <targets>] [EXCLUDE <regex>])
function(solvane_layer target)
  cmake_parse_arguments(LAYER "" "EXCLUDE" "FOLDERS;DEPS" ${ARGN})
  set(sources "")
  foreach(folder ${LAYER_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(LAYER_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${LAYER_EXCLUDE}")
  endif()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${LAYER_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${LAYER_DEPS})
  endif()
endfunction()

# Under the leak checker, what the GL driver, the display and the system bus keep until exit is
# theirs, not ours. (The game itself unloads the driver before the checker looks, so its stacks
# cannot be told apart: its tests run it with leak checks off.)
function(solvane_quiet_foreign_leaks target)
  if(SOLVANE_SANITIZE)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/lsan_suppressions.cpp)
  endif()
endfunction()

# A test binary per folder under tests/, registered with CTest case by case.
function(solvane_test_folder folder)
  cmake_parse_arguments(TESTS "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target ${folder}_tests)
  add_executable(${target} ${sources})
  solvane_quiet_foreign_leaks(${target})
  target_link_libraries(${target} PRIVATE ${TESTS_DEPS} GTest::gmock_main)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()

# The build checks that a layer's files include only the layers it may see, so a wrong
# include fails to build even when the header alone would compile.
#   solvane_layer_includes(<target> FOLDERS <folders under src/> ALLOWED <include prefixes>)
function(solvane_layer_includes target)
  cmake_parse_arguments(CHECK "" "" "FOLDERS;ALLOWED" ${ARGN})
  set(files "")
  foreach(folder ${CHECK_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.includes_checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DFOLDERS=${CHECK_FOLDERS}" "-DALLOWED=${CHECK_ALLOWED}"
            -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR} -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
    COMMENT "Checking which layers ${target} includes" VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()
