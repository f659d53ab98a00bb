# Helpers every component uses, so that each folder's CMakeLists.txt only
# names its sources, its .def file and what it links.

# Everything links its runtimes statically: a DLL must depend on system DLLs
# and on our own DLLs only (-static also pulls in winpthread).
set(AMB_STATIC_LINK -static -static-libgcc -static-libstdc++)

# The static runtime takes TLS indexes and handles it never gives back; every
# DLL records them through these redirected import slots and returns them at
# unload (platform/runtimeunload, docs/building.md).
set(AMB_DLL_RUNTIME_UNLOAD)
foreach(slot TlsAlloc@0 TlsFree@4 CreateSemaphoreA@16 CreateEventA@16 DuplicateHandle@28 CloseHandle@4)
  list(APPEND AMB_DLL_RUNTIME_UNLOAD -Wl,--wrap=_imp__${slot})
endforeach()
list(APPEND AMB_DLL_RUNTIME_UNLOAD -Wl,--entry=_runtimeUnloadEntry@12)
# ... and the blocks winpthreads keeps, through a copy of it whose
# allocations are tracked (platform/runtimeunload/CMakeLists.txt).
set(AMB_RUNTIME_LIB_DIR ${CMAKE_BINARY_DIR}/runtime)
list(APPEND AMB_DLL_RUNTIME_UNLOAD -L${AMB_RUNTIME_LIB_DIR})
# Exports come from the .def file only: a DLL whose .def lists none would
# otherwise export every symbol of the runtime linked into it.
list(APPEND AMB_DLL_RUNTIME_UNLOAD -Wl,--exclude-all-symbols)

# amb_add_dll(<name> DEF <file.def> SOURCES ... [LIBS ...] [DESCRIPTION text])
# Builds <name>.dll (exact file name) with a version resource.
function(amb_add_dll name)
  cmake_parse_arguments(A "" "DEF;DESCRIPTION" "SOURCES;LIBS" ${ARGN})
  if(NOT A_DESCRIPTION)
    set(A_DESCRIPTION "${name}")
  endif()
  set(AMB_FILE_NAME "${name}.dll")
  set(AMB_FILE_DESCRIPTION "${A_DESCRIPTION}")
  set(AMB_FILE_TYPE "VFT_DLL")
  configure_file(${AMB_CMAKE_DIR}/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${name}_version.rc @ONLY)
  add_library(${name} SHARED ${A_SOURCES} ${A_DEF} ${CMAKE_CURRENT_BINARY_DIR}/${name}_version.rc
              $<TARGET_OBJECTS:runtimeunload>)
  set_target_properties(${name} PROPERTIES PREFIX "" IMPORT_PREFIX "" IMPORT_SUFFIX ".dll.a")
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  target_link_options(${name} PRIVATE ${AMB_STATIC_LINK} ${AMB_DLL_RUNTIME_UNLOAD})
  # The distribution kit (cmake/Kit.cmake) is made from every DLL built here.
  set_property(GLOBAL APPEND PROPERTY AMB_KIT_DLLS "${name}|${A_DEF}|${CMAKE_CURRENT_SOURCE_DIR}")
  # The linker's own import library names __stdcall functions without
  # their decoration; remake it so C++ callers can link against the DLL.
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DDEF=${A_DEF} -DOUT=${CMAKE_CURRENT_BINARY_DIR}/${name}_implib.def -P ${AMB_CMAKE_DIR}/implib.cmake
    COMMAND ${AMB_DLLTOOL} --input-def ${CMAKE_CURRENT_BINARY_DIR}/${name}_implib.def --dllname ${name}.dll
            --output-lib $<TARGET_LINKER_FILE:${name}> -k
    VERBATIM)
endfunction()

# amb_objects(<var> <object library> <source>...)
# Sets <var> to the objects <object library> compiled from the named sources
# (full paths), for a test program or probe that links the same code: each
# source is compiled once, with its library's flags, not again per program.
function(amb_objects var lib)
  get_target_property(sources ${lib} SOURCES)
  get_target_property(dir ${lib} SOURCE_DIR)
  set(objects)
  foreach(src ${ARGN})
    if(NOT src IN_LIST sources)
      message(FATAL_ERROR "amb_objects: ${lib} does not compile ${src}")
    endif()
    file(RELATIVE_PATH rel ${dir} ${src})
    string(REGEX REPLACE "[.+]" "\\\\\\0" rel "${rel}")
    list(APPEND objects "$<FILTER:$<TARGET_OBJECTS:${lib}>,INCLUDE,/${lib}\\.dir/(\\./)?${rel}\\.[a-z]+$>")
  endforeach()
  set(${var} ${objects} PARENT_SCOPE)
endfunction()

# amb_add_exe(<name> SOURCES ... [LIBS ...] [GUI] [DESCRIPTION text])
function(amb_add_exe name)
  cmake_parse_arguments(A "GUI" "DESCRIPTION" "SOURCES;LIBS" ${ARGN})
  if(NOT A_DESCRIPTION)
    set(A_DESCRIPTION "${name}")
  endif()
  set(AMB_FILE_NAME "${name}.exe")
  set(AMB_FILE_DESCRIPTION "${A_DESCRIPTION}")
  set(AMB_FILE_TYPE "VFT_APP")
  configure_file(${AMB_CMAKE_DIR}/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${name}_version.rc @ONLY)
  add_executable(${name} ${A_SOURCES} ${CMAKE_CURRENT_BINARY_DIR}/${name}_version.rc)
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  target_link_options(${name} PRIVATE ${AMB_STATIC_LINK})
  if(A_GUI)
    target_link_options(${name} PRIVATE -mwindows)
  endif()
endfunction()

# amb_import_lib(<target> DEF <file.def> DLL <file.dll>)
# An import library made by dlltool from a .def whose entries are NONAME
# ordinals: linking against it makes the importer bind by ordinal.
function(amb_import_lib target)
  cmake_parse_arguments(A "" "DEF;DLL" "" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/lib${target}.a)
  add_custom_command(OUTPUT ${out}
    COMMAND ${AMB_DLLTOOL} --input-def ${A_DEF} --dllname ${A_DLL} --output-lib ${out} -k
    DEPENDS ${A_DEF} VERBATIM)
  add_custom_target(${target}_gen DEPENDS ${out})
  add_library(${target} INTERFACE)
  add_dependencies(${target} ${target}_gen)
  target_link_libraries(${target} INTERFACE ${out})
endfunction()

# amb_test_code(<target>)
# Test code is compiled for a quick build: at -Og (the libraries under test
# keep their own flags, and library code a test program links comes as the
# library's own objects, amb_objects), and with <windows.h> and GoogleTest
# precompiled once, by testsupport (tests/support), whose header every test
# program reuses; so they all share these flags. (With the precompiled
# header GCC 12 no longer keeps quiet about its bogus bounds warnings inside
# libstdc++'s string copies at -O1 to -O3; at -Og it has none.) ccache
# caches a compile that uses a precompiled header only when told to trust
# the header's macros and time stamps (it still hashes its contents).
function(amb_test_code target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Og>)
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endfunction()

# amb_add_test(<name> SOURCES ... [LIBS ...] [TIMEOUT seconds])
# One GoogleTest executable, run by CTest under Wine. Every test has a
# timeout: a modal box nobody answers must fail the run, not hang it.
function(amb_add_test name)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 180)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} testsupport gtest_main)
  target_link_options(${name} PRIVATE ${AMB_STATIC_LINK})
  amb_test_code(${name})
  target_precompile_headers(${name} REUSE_FROM testsupport)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 WORKING_DIRECTORY ${AMB_BIN_DIR})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT})
  add_dependencies(all_tests ${name})
endfunction()

# amb_add_bench(<name> SOURCES ... [LIBS ...])
# Benchmarks report ratios against a peer measured in the same run; `make
# bench` runs them all and never fails on their numbers.
# ALSO_CLASSIC: `make bench` runs it a second time, with the argument
# "classic", in a prefix with themes off.
function(amb_add_bench name)
  cmake_parse_arguments(A "ALSO_CLASSIC" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} EXCLUDE_FROM_ALL ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  target_link_options(${name} PRIVATE ${AMB_STATIC_LINK})
  set_property(GLOBAL APPEND PROPERTY AMB_BENCHES ${name})
  if(A_ALSO_CLASSIC)
    set_property(GLOBAL APPEND PROPERTY AMB_BENCHES_CLASSIC ${name})
  endif()
endfunction()
