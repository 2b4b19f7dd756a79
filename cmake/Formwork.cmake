# SPDX-License-Identifier: MIT
# Helpers shared by every layer's CMakeLists.

# The layer table, cmake/layers.txt: FW_LAYERS lists the targets in the table's order;
# FW_LAYER_<target>_FOLDER is the folder under src/ ("-": no files), FW_LAYER_<target>_USES the
# targets it links.
set(FW_LAYER_TABLE ${CMAKE_CURRENT_LIST_DIR}/layers.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${FW_LAYER_TABLE})
file(STRINGS ${FW_LAYER_TABLE} fw_layer_lines REGEX "^[^#]")
set(FW_LAYERS)
foreach(line IN LISTS fw_layer_lines)
  string(REGEX REPLACE "[ \t]+" ";" cols "${line}")
  list(LENGTH cols n)
  if(n LESS 3)
    message(FATAL_ERROR "cmake/layers.txt: a line needs a target, a folder and its uses: ${line}")
  endif()
  list(GET cols 0 name)
  list(GET cols 1 folder)
  list(GET cols 2 uses)
  if(uses STREQUAL "-")
    set(uses)
  else()
    string(REPLACE "," ";" uses "${uses}")
  endif()
  list(APPEND FW_LAYERS ${name})
  set(FW_LAYER_${name}_FOLDER ${folder})
  set(FW_LAYER_${name}_USES ${uses})
endforeach()
unset(fw_layer_lines)

include(GNUInstallDirs)
# Builds every library (and nothing else): what cmake --install needs.
add_custom_target(formwork_libraries)
set(FW_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Formwork)

# Headers that are not installed: cmake/private-headers.txt lists them as glob patterns over a
# header's path from src/ ("*" matches any run of characters, "/" included); the PublicHeaders
# test reads the same list. Everything else a layer holds is public and installs under
# include/formwork/ at its path from src/.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/private-headers.txt fw_private_patterns
  REGEX "^[^#]")
set(FW_PRIVATE_HEADERS)
foreach(pattern IN LISTS fw_private_patterns)
  string(STRIP "${pattern}" pattern)
  # Header paths hold letters, digits, "_", "/" and "." only: the dot is the one to escape.
  string(REPLACE "." "\\." re "${pattern}")
  string(REPLACE "*" ".*" re "${re}")
  string(REPLACE "?" "." re "${re}")
  list(APPEND FW_PRIVATE_HEADERS "^${re}$")
endforeach()

# fw_header_installed(<path under src> <var>): whether that header is installed.
function(fw_header_installed rel var)
  set(installed TRUE)
  foreach(re IN LISTS FW_PRIVATE_HEADERS)
    if(rel MATCHES "${re}")
      set(installed FALSE)
    endif()
  endforeach()
  set(${var} ${installed} PARENT_SCOPE)
endfunction()

# The exported name of a layer: fw_rt is Formwork::rt, fw_db_grid Formwork::db_grid, and fw_db,
# the whole library, Formwork::Formwork.
function(fw_export_name target var)
  if(target STREQUAL "fw_db")
    set(${var} Formwork PARENT_SCOPE)
  else()
    string(REGEX REPLACE "^fw_" "" name ${target})
    set(${var} ${name} PARENT_SCOPE)
  endif()
endfunction()

# fw_layer_common(<target> <include root or "">): what every layer gets, with or without
# sources: its exported name (and the same Formwork:: alias in this build), its include roots
# in the build and once installed, and its place in the export set.
function(fw_layer_common target root)
  fw_export_name(${target} name)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  add_library(Formwork::${name} ALIAS ${target})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
    # The libraries install as libformwork_<name>; fw_db_grid as libformwork_db_grid.
    # A shared layer finds the layers it uses beside itself wherever the prefix is.
    set_target_properties(${target} PROPERTIES OUTPUT_NAME formwork_${name}
      VERSION ${PROJECT_VERSION} SOVERSION ${FW_SOVERSION} INSTALL_RPATH "$ORIGIN")
  endif()
  if(root)
    # In this build, <formwork/db/awt/Grid.h> is found too, as an installed Formwork offers it
    # (for programs that add_subdirectory the library): a folder whose formwork/ is the root.
    set(prefixed ${CMAKE_BINARY_DIR}/include/formwork-prefixed/${target})
    file(MAKE_DIRECTORY ${prefixed})
    file(CREATE_LINK ${root} ${prefixed}/formwork SYMBOLIC)
    target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${prefixed}>)
    # Inside the installed headers they include each other as "db/awt/Grid.h" (found through
    # include/formwork); programs write <formwork/db/awt/Grid.h> (found through include).
    target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${root}>
      $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/formwork>
      $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  endif()
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    add_dependencies(formwork_libraries ${target})
  endif()
  install(TARGETS ${target} EXPORT FormworkTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# fw_install_header(<target> <file> <path under src>): installs a layer's header under
# include/formwork/ unless it is private, and lists it for the InstalledHeaders test.
function(fw_install_header target file rel)
  fw_header_installed(${rel} installed)
  if(installed)
    get_filename_component(dir ${rel} DIRECTORY)
    install(FILES ${file} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/formwork/${dir})
    set_property(GLOBAL APPEND PROPERTY FW_INSTALLED_HEADERS ${rel})
  endif()
endfunction()

# fw_layer(<target> [RECURSE] [FILES stem...] [EXCLUDE regex...] [PUBLIC_LIBS ...]
#          [PRIVATE_LIBS ...])
# A layer is one static library of its folder's files (the table's folder): every .cpp and .h
# there (RECURSE: and below, but not in the folder of another layer), or, with FILES, the files
# of the given stems relative to that folder (awt/TableView: awt/TableView.h and .cpp). It links
# the layers the table says it uses; PUBLIC_LIBS and PRIVATE_LIBS name libraries from outside.
# A table entry without a folder ("-") becomes an interface target over its uses.
function(fw_layer target)
  cmake_parse_arguments(L "RECURSE" "" "PUBLIC_LIBS;PRIVATE_LIBS;EXCLUDE;FILES" ${ARGN})
  if(NOT target IN_LIST FW_LAYERS)
    message(FATAL_ERROR "fw_layer(${target}): not in cmake/layers.txt")
  endif()
  foreach(lib IN LISTS L_PUBLIC_LIBS L_PRIVATE_LIBS)
    if(lib MATCHES "^fw_")
      message(FATAL_ERROR "fw_layer(${target}): ${lib} is a layer; the layers it uses come "
        "from cmake/layers.txt")
    endif()
  endforeach()
  set(uses ${FW_LAYER_${target}_USES})
  set(folder ${FW_LAYER_${target}_FOLDER})
  set_property(GLOBAL APPEND PROPERTY FW_DEFINED_LAYERS ${target})
  if(folder STREQUAL "-")
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${uses} ${L_PUBLIC_LIBS})
    fw_layer_common(${target} "")
    return()
  endif()
  set(dir ${FW_SRC_ROOT}/${folder})
  if(L_FILES)
    set(files)
    foreach(stem IN LISTS L_FILES)
      set(found)
      foreach(ext .h .cpp)
        if(EXISTS ${dir}/${stem}${ext})
          list(APPEND found ${dir}/${stem}${ext})
        endif()
      endforeach()
      if(NOT found)
        message(FATAL_ERROR "fw_layer(${target}): no ${folder}/${stem}.h or .cpp")
      endif()
      list(APPEND files ${found})
    endforeach()
  else()
    if(L_RECURSE)
      file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
      # A layer in a folder below this one keeps its own files.
      foreach(other IN LISTS FW_LAYERS)
        set(of ${FW_LAYER_${other}_FOLDER})
        if(NOT other STREQUAL target AND of MATCHES "^${folder}/")
          list(FILTER files EXCLUDE REGEX "^${FW_SRC_ROOT}/${of}/")
        endif()
      endforeach()
    else()
      file(GLOB files CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    endif()
  endif()
  foreach(ex IN LISTS L_EXCLUDE)
    list(FILTER files EXCLUDE REGEX "${ex}")
  endforeach()
  # The file -> target map the LayerIncludes test reads (written by fw_write_layer_files).
  foreach(f IN LISTS files)
    file(RELATIVE_PATH rel ${FW_SRC_ROOT} ${f})
    set_property(GLOBAL APPEND PROPERTY FW_LAYER_FILES "${rel} ${target}")
  endforeach()
  # The layer's own include root: its headers, linked under their paths from src/, so that a
  # header of a layer it does not use is not even found.
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  foreach(f IN LISTS files)
    if(f MATCHES "\\.h$")
      file(RELATIVE_PATH rel ${FW_SRC_ROOT} ${f})
      get_filename_component(parent ${root}/${rel} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${f} ${root}/${rel} SYMBOLIC)
      fw_install_header(${target} ${f} ${rel})
    endif()
  endforeach()
  set(srcs ${files})
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  if(NOT srcs)
    # A layer whose sources have not landed yet still resolves as a dependency.
    add_library(${target} INTERFACE ${files})
    target_link_libraries(${target} INTERFACE ${uses} ${L_PUBLIC_LIBS})
    fw_layer_common(${target} ${root})
    return()
  endif()
  # Static unless BUILD_SHARED_LIBS is on.
  add_library(${target} ${files})
  target_compile_options(${target} PRIVATE ${FW_WARNINGS})
  target_link_libraries(${target} PUBLIC ${uses} ${L_PUBLIC_LIBS} PRIVATE ${L_PRIVATE_LIBS})
  fw_layer_common(${target} ${root})
  fw_export_header(${target})
endfunction()

# fw_export_header(<target>): the layer's export header, <folder>/Export.h with
# FORMWORK_<NAME>_EXPORT (fw_rt: rt/Export.h, FORMWORK_RT_EXPORT); the targets that share a
# folder name theirs after their concern (fw_db_grid: db/GridExport.h, FORMWORK_DB_GRID_EXPORT).
# scripts/export-macros.py puts the macro on the public headers' declarations. A shared layer
# hides everything else, inline functions included.
function(fw_export_header target)
  set(folder ${FW_LAYER_${target}_FOLDER})
  fw_export_name(${target} name)
  string(REGEX REPLACE "^.*/" "" last ${folder})
  string(REGEX REPLACE "^${last}_?" "" concern ${name})
  set(stem)
  string(REPLACE "_" ";" parts "${concern}")
  foreach(part IN LISTS parts)
    string(SUBSTRING ${part} 0 1 head)
    string(SUBSTRING ${part} 1 -1 tail)
    string(TOUPPER ${head} head)
    string(APPEND stem ${head}${tail})
  endforeach()
  string(TOUPPER ${name} upper)
  set(FW_EXPORT_MACRO FORMWORK_${upper}_EXPORT)
  set(FW_EXPORT_FILE ${folder}/${stem}Export.h)
  set(FW_EXPORT_TARGET ${target})
  if(BUILD_SHARED_LIBS)
    set(FW_EXPORT_SHARED 1)
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden
      C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  else()
    set(FW_EXPORT_SHARED 0)
  endif()
  fw_generated_header(${target} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Export.h.in ${FW_EXPORT_FILE})
endfunction()

# fw_generated_header(<target> <template> <path under src>): configures a header into the
# layer's include root (after its fw_layer), lists it as the layer's file and installs it.
function(fw_generated_header target template rel)
  set(out ${CMAKE_BINARY_DIR}/include/${target}/${rel})
  configure_file(${template} ${out} @ONLY)
  set_property(GLOBAL APPEND PROPERTY FW_LAYER_FILES "${rel} ${target}")
  fw_install_header(${target} ${out} ${rel})
endfunction()

# Checks that every target of the table was made and no file is in two, and writes the file -> target map of every
# layer to <build>/layer_files.txt ("path-under-src target" per line) for the LayerIncludes test.
function(fw_write_layer_files)
  get_property(defined GLOBAL PROPERTY FW_DEFINED_LAYERS)
  foreach(layer IN LISTS FW_LAYERS)
    if(NOT layer IN_LIST defined)
      message(FATAL_ERROR "cmake/layers.txt names ${layer}, which no fw_layer() defines")
    endif()
  endforeach()
  get_property(lines GLOBAL PROPERTY FW_LAYER_FILES)
  list(SORT lines)
  set(seen)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " .*" "" rel "${line}")
    if(rel IN_LIST seen)
      message(FATAL_ERROR "src/${rel} is in the file lists of two targets")
    endif()
    list(APPEND seen ${rel})
  endforeach()
  list(JOIN lines "\n" text)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/layer_files.txt CONTENT "${text}\n" @ONLY)
  # The headers that install, for InstalledHeaders.
  get_property(headers GLOBAL PROPERTY FW_INSTALLED_HEADERS)
  list(SORT headers)
  list(JOIN headers "\n" text)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/installed_headers.txt
    CONTENT "${text}\n" @ONLY)
endfunction()

# fw_install_package(): the CMake package (FormworkConfig.cmake, its version file and the
# exported targets) and formwork.pc, once every layer is defined.
function(fw_install_package)
  include(CMakePackageConfigHelpers)
  set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  install(EXPORT FormworkTargets NAMESPACE Formwork:: DESTINATION ${FW_INSTALL_CMAKEDIR})
  configure_package_config_file(${dir}/FormworkConfig.cmake.in
    ${CMAKE_BINARY_DIR}/FormworkConfig.cmake INSTALL_DESTINATION ${FW_INSTALL_CMAKEDIR})
  # 0.x: a later 0.y may break what 0.x offered, so 0.1 accepts 0.1.z only.
  write_basic_package_version_file(${CMAKE_BINARY_DIR}/FormworkConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
  install(FILES ${CMAKE_BINARY_DIR}/FormworkConfig.cmake
    ${CMAKE_BINARY_DIR}/FormworkConfigVersion.cmake DESTINATION ${FW_INSTALL_CMAKEDIR})

  # pkg-config: the static libraries in link order (each before the layers it uses; the table
  # lists a layer after what it uses, so its reverse is that order), with the option that keeps
  # the texts' registration.
  set(order)
  set(seen)
  foreach(layer IN LISTS FW_LAYERS)
    foreach(used IN LISTS FW_LAYER_${layer}_USES)
      if(NOT used IN_LIST seen)
        message(FATAL_ERROR "cmake/layers.txt lists ${layer} before ${used}, which it uses")
      endif()
    endforeach()
    list(APPEND seen ${layer})
    get_target_property(type ${layer} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      fw_export_name(${layer} name)
      list(PREPEND order "-lformwork_${name}")
    endif()
  endforeach()
  list(JOIN order " " FW_PC_LIBS)
  set(FW_PC_REQUIRES "Qt6Widgets Qt6PrintSupport Qt6Gui Qt6Core sqlite3")
  if(FW_WITH_POSTGRESQL)
    string(APPEND FW_PC_REQUIRES " libpq")
  endif()
  if(BUILD_SHARED_LIBS)
    # The shared libraries carry their own dependencies.
    set(FW_PC_REQUIRES_PRIVATE "${FW_PC_REQUIRES}")
    set(FW_PC_REQUIRES "")
    # As the exported fw_db_bundles does: the texts' library stays although nothing calls it.
    set(FW_PC_KEEP ",--no-as-needed")
  else()
    set(FW_PC_REQUIRES_PRIVATE "")
    set(FW_PC_KEEP "")
  endif()
  # Relocatable: the prefix is found from the .pc file's own folder.
  file(RELATIVE_PATH FW_PC_UP /p/${CMAKE_INSTALL_LIBDIR}/pkgconfig /p)
  string(REGEX REPLACE "/$" "" FW_PC_UP "${FW_PC_UP}")
  configure_file(${dir}/formwork.pc.in ${CMAKE_BINARY_DIR}/formwork.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/formwork.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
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
  # The PostgreSQL suites need the driver.
  if("pg" IN_LIST T_LABELS AND NOT FW_WITH_POSTGRESQL)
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
