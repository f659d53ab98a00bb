# The splitter bar, the spin field and the meter. The pure cores (spincore,
# splitlayout) have no windows.h: they are also tested natively and fuzzed.
set(AMBLIB_SPLITTER_CORE_SOURCES
  ${AMBLIB_PART_DIR}/spincore.cpp
  ${AMBLIB_PART_DIR}/splitlayout.cpp)
set(AMBLIB_SPLITTER_WIN32_SOURCES
  ${AMBLIB_PART_DIR}/splitprops.cpp
  ${AMBLIB_PART_DIR}/splitter.cpp
  ${AMBLIB_PART_DIR}/splitexports.cpp
  ${AMBLIB_PART_DIR}/spinfield.cpp
  ${AMBLIB_PART_DIR}/meter.cpp)
set_source_files_properties(${AMBLIB_SPLITTER_WIN32_SOURCES} PROPERTIES
  INCLUDE_DIRECTORIES "${AMBLIB_PART_DIR};${CMAKE_SOURCE_DIR}/amblib/frame;${CMAKE_SOURCE_DIR}/platform/hostrt;${CMAKE_SOURCE_DIR}/platform/fw")
list(APPEND AMBLIB_SOURCES ${AMBLIB_SPLITTER_CORE_SOURCES} ${AMBLIB_SPLITTER_WIN32_SOURCES})
