# The utility functions: strings, files, disks and folders, arrays,
# numbers and profiles, menus, the message box and window utilities. The
# pure cores (strcore, filecore, boxlayout, pathfit) are also built
# natively for the fuzzers.
set(AMBLIB_UTIL_SOURCES
  ${AMBLIB_PART_DIR}/strcore.cpp
  ${AMBLIB_PART_DIR}/filecore.cpp
  ${AMBLIB_PART_DIR}/util.cpp
  ${AMBLIB_PART_DIR}/strings.cpp
  ${AMBLIB_PART_DIR}/files.cpp
  ${AMBLIB_PART_DIR}/dos.cpp
  ${AMBLIB_PART_DIR}/arrays.cpp
  ${AMBLIB_PART_DIR}/winrecord.cpp
  ${AMBLIB_PART_DIR}/menus.cpp
  ${AMBLIB_PART_DIR}/boxlayout.cpp
  ${AMBLIB_PART_DIR}/msgbox.cpp
  ${AMBLIB_PART_DIR}/pathfit.cpp
  ${AMBLIB_PART_DIR}/winutil.cpp
  ${AMBLIB_PART_DIR}/accel.cpp
  ${AMBLIB_PART_DIR}/tables.cpp)
set_source_files_properties(${AMBLIB_UTIL_SOURCES} PROPERTIES
  INCLUDE_DIRECTORIES "${AMBLIB_PART_DIR};${CMAKE_SOURCE_DIR}/amblib/frame;${CMAKE_SOURCE_DIR}/gridwin/include;${CMAKE_SOURCE_DIR}/platform/hostrt;${CMAKE_SOURCE_DIR}/platform/fw")
list(APPEND AMBLIB_SOURCES ${AMBLIB_UTIL_SOURCES})
list(APPEND AMBLIB_LIBS lz32 shell32 mpr)
list(APPEND AMBLIB_EXPORT_FRAGMENTS ${AMBLIB_PART_DIR}/win.exports)
list(APPEND AMBLIB_EXPORT_FRAGMENTS ${AMBLIB_PART_DIR}/tables.exports)
