# The colour palette, its exported functions and the palette combo box. The
# pure cores (records, layout) have no windows.h: they are also tested
# natively and fuzzed.
set(AMBLIB_PALETTE_CORE_SOURCES
  ${AMBLIB_PART_DIR}/palrecords.cpp
  ${AMBLIB_PART_DIR}/pallayout.cpp)
set(AMBLIB_PALETTE_WIN32_SOURCES
  ${AMBLIB_PART_DIR}/palette.cpp
  ${AMBLIB_PART_DIR}/palpaint.cpp
  ${AMBLIB_PART_DIR}/palexports.cpp
  ${AMBLIB_PART_DIR}/combopal.cpp)
set_source_files_properties(${AMBLIB_PALETTE_CORE_SOURCES} ${AMBLIB_PALETTE_WIN32_SOURCES} PROPERTIES
  INCLUDE_DIRECTORIES "${AMBLIB_PART_DIR};${CMAKE_SOURCE_DIR}/amblib/frame;${CMAKE_SOURCE_DIR}/platform/hostrt;${CMAKE_SOURCE_DIR}/platform/fw")
list(APPEND AMBLIB_SOURCES ${AMBLIB_PALETTE_CORE_SOURCES} ${AMBLIB_PALETTE_WIN32_SOURCES})
