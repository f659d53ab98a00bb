# The outline list box: list and combo boxes turned into owner-drawn outline
# boxes. The pure cores (itemstore, paintgeom) have no windows.h: they are
# table-tested and fuzzed natively; the rest is the Win32 shell.
set(AMBLIB_OUTLINE_CORE_SOURCES
  ${AMBLIB_PART_DIR}/itemstore.cpp
  ${AMBLIB_PART_DIR}/paintgeom.cpp
  ${AMBLIB_PART_DIR}/stream.cpp
  ${AMBLIB_PART_DIR}/textfile.cpp)
set(AMBLIB_OUTLINE_WIN32_SOURCES
  ${AMBLIB_PART_DIR}/box.cpp
  ${AMBLIB_PART_DIR}/boxproc.cpp
  ${AMBLIB_PART_DIR}/parentproc.cpp
  ${AMBLIB_PART_DIR}/painter.cpp
  ${AMBLIB_PART_DIR}/setstyle.cpp
  ${AMBLIB_PART_DIR}/addexports.cpp
  ${AMBLIB_PART_DIR}/exports.cpp
  ${AMBLIB_PART_DIR}/nodeexports.cpp
  ${AMBLIB_PART_DIR}/treeops.cpp
  ${AMBLIB_PART_DIR}/treemoves.cpp
  ${AMBLIB_PART_DIR}/streamexports.cpp)
set_source_files_properties(${AMBLIB_OUTLINE_CORE_SOURCES} ${AMBLIB_OUTLINE_WIN32_SOURCES} PROPERTIES
  INCLUDE_DIRECTORIES "${AMBLIB_PART_DIR};${CMAKE_SOURCE_DIR}/amblib/util;${CMAKE_SOURCE_DIR}/amblib/frame;${CMAKE_SOURCE_DIR}/platform/hostrt;${CMAKE_SOURCE_DIR}/platform/fw")
list(APPEND AMBLIB_SOURCES ${AMBLIB_OUTLINE_CORE_SOURCES} ${AMBLIB_OUTLINE_WIN32_SOURCES})
# The populate functions and the design-time picture list (picitems: no
# windows.h, fuzzed natively). They call the utility functions, so a
# build of this folder without amblib/util leaves them out.
set(AMBLIB_OUTLINE_POPULATE_SOURCES
  ${AMBLIB_PART_DIR}/picitems.cpp
  ${AMBLIB_PART_DIR}/populate.cpp
  ${AMBLIB_PART_DIR}/commondir.cpp)
set_source_files_properties(${AMBLIB_OUTLINE_POPULATE_SOURCES} PROPERTIES
  INCLUDE_DIRECTORIES "${AMBLIB_PART_DIR};${CMAKE_SOURCE_DIR}/amblib/util;${CMAKE_SOURCE_DIR}/amblib/frame;${CMAKE_SOURCE_DIR}/platform/hostrt;${CMAKE_SOURCE_DIR}/platform/fw")
list(APPEND AMBLIB_SOURCES ${AMBLIB_OUTLINE_POPULATE_SOURCES})
list(APPEND AMBLIB_EXPORT_FRAGMENTS ${AMBLIB_PART_DIR}/populate.exports)
