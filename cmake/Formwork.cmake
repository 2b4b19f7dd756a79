# Helpers shared by every layer's CMakeLists.

# fw_layer(<target> DIR <dir> [RECURSE] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A layer is one static library made of every .cpp file in its folder.
function(fw_layer target)
  cmake_parse_arguments(L "RECURSE" "DIR" "PUBLIC_LIBS;PRIVATE_LIBS;EXCLUDE" ${ARGN})
  if(L_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${L_DIR}/*.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${L_DIR}/*.cpp)
  endif()
  foreach(ex IN LISTS L_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  if(NOT srcs)
    # A layer whose sources have not landed yet still resolves as a dependency.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${FW_SRC_ROOT})
    target_link_libraries(${target} INTERFACE ${L_PUBLIC_LIBS})
    return()
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${FW_SRC_ROOT})
  target_compile_options(${target} PRIVATE ${FW_WARNINGS})
  target_link_libraries(${target} PUBLIC ${L_PUBLIC_LIBS} PRIVATE ${L_PRIVATE_LIBS})
endfunction()

# fw_test(<binary> DIR <dir> LIBS ... LABELS ... [RECURSE] [EXCLUDE regex...] [FILTER regex...]
#         [EXTRA_SOURCES ...] [MAIN file])
# MAIN replaces gtest_main (GUI suites start the toolkit on the main thread first).
# One GoogleTest binary per layer; every case is registered with CTest and
# runs under Qt's offscreen platform.
function(fw_test binary)
  cmake_parse_arguments(T "RECURSE" "DIR;TIMEOUT;MAIN" "LIBS;LABELS;EXCLUDE;FILTER;EXTRA_SOURCES" ${ARGN})
  if(T_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  endif()
  foreach(ex IN LISTS T_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  # FILTER keeps only the files whose path matches one of the regexes.
  if(T_FILTER)
    set(kept)
    foreach(src IN LISTS srcs)
      foreach(re IN LISTS T_FILTER)
        if(src MATCHES "${re}")
          list(APPEND kept ${src})
          break()
        endif()
      endforeach()
    endforeach()
    set(srcs ${kept})
  endif()
  list(APPEND srcs ${T_EXTRA_SOURCES})
  if(NOT srcs)
    return()
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  if(T_MAIN)
    set(main_src ${T_MAIN})
    set(main_lib GTest::gtest)
  else()
    set(main_src)
    set(main_lib GTest::gtest_main)
  endif()
  add_executable(${binary} ${srcs} ${main_src})
  target_compile_options(${binary} PRIVATE ${FW_WARNINGS})
  target_include_directories(${binary} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${binary} PRIVATE ${T_LIBS} ${main_lib} GTest::gmock)
  gtest_discover_tests(${binary}
    DISCOVERY_TIMEOUT 60
    TEST_LIST ${binary}_TESTS
    PROPERTIES
      TIMEOUT ${T_TIMEOUT})
  # gtest_discover_tests hands each element of a list-valued property over as a property of its
  # own (only the first variable of ENVIRONMENT would arrive), so the list-valued properties are
  # set by a script that runs after the discovered tests are defined.
  set(env "QT_QPA_PLATFORM=offscreen;FW_SOURCE_DIR=${CMAKE_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  set(props ${CMAKE_CURRENT_BINARY_DIR}/${binary}_properties.cmake)
  file(WRITE ${props} "if(${binary}_TESTS)\n"
    "  set_tests_properties(\${${binary}_TESTS} PROPERTIES\n"
    "    LABELS [==[${T_LABELS}]==]\n"
    "    ENVIRONMENT [==[${env}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${props})
endfunction()
