# The month calendar, its exported functions and the calendar combo box.
# calcore.cpp (day grid, rules, layout) has no windows.h and is fuzzed.
set(AMBLIB_CALENDAR_CORE_SOURCES ${AMBLIB_PART_DIR}/calcore.cpp)
set(AMBLIB_CALENDAR_WIN32_SOURCES
  ${AMBLIB_PART_DIR}/calendar.cpp
  ${AMBLIB_PART_DIR}/calinput.cpp
  ${AMBLIB_PART_DIR}/calpaint.cpp
  ${AMBLIB_PART_DIR}/calexports.cpp
  ${AMBLIB_PART_DIR}/combocal.cpp
  ${AMBLIB_PART_DIR}/comboexports.cpp
  ${AMBLIB_PART_DIR}/dlgcalendar.cpp
  ${AMBLIB_PART_DIR}/hostdates.cpp)
set_source_files_properties(${AMBLIB_CALENDAR_WIN32_SOURCES} PROPERTIES
  INCLUDE_DIRECTORIES "${AMBLIB_PART_DIR};${CMAKE_SOURCE_DIR}/amblib/frame;${CMAKE_SOURCE_DIR}/platform/hostrt;${CMAKE_SOURCE_DIR}/platform/hostnum")
list(APPEND AMBLIB_SOURCES ${AMBLIB_CALENDAR_CORE_SOURCES} ${AMBLIB_CALENDAR_WIN32_SOURCES})
