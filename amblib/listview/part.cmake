# The header list box over SysListView32 and the list-view combo box. The
# records have no windows.h: they are also tested natively and fuzzed.
set(AMBLIB_LISTVIEW_CORE_SOURCES
  ${AMBLIB_PART_DIR}/lvrecords.cpp
  ${AMBLIB_PART_DIR}/lvrows.cpp)
set_source_files_properties(${AMBLIB_LISTVIEW_CORE_SOURCES} PROPERTIES
  INCLUDE_DIRECTORIES "${AMBLIB_PART_DIR};${CMAKE_SOURCE_DIR}/amblib/frame;${CMAKE_SOURCE_DIR}/platform/fw")
list(APPEND AMBLIB_SOURCES ${AMBLIB_LISTVIEW_CORE_SOURCES})
set(AMBLIB_LISTVIEW_WIN32_SOURCES
  ${AMBLIB_PART_DIR}/listview.cpp
  ${AMBLIB_PART_DIR}/lvimages.cpp
  ${AMBLIB_PART_DIR}/lvcombo.cpp
  ${AMBLIB_PART_DIR}/lvexports.cpp)
set_source_files_properties(${AMBLIB_LISTVIEW_WIN32_SOURCES} PROPERTIES
  INCLUDE_DIRECTORIES "${AMBLIB_PART_DIR};${CMAKE_SOURCE_DIR}/amblib/frame;${CMAKE_SOURCE_DIR}/platform/hostrt;${CMAKE_SOURCE_DIR}/platform/fw")
list(APPEND AMBLIB_SOURCES ${AMBLIB_LISTVIEW_WIN32_SOURCES})
