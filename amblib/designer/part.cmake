# The designer's side of the controls: the entry points the host's designer
# calls (tool bitmap, properties command, property dialogs, design-time
# display), built on each control family's record and setters.
set(AMBLIB_DESIGNER_SOURCES
  ${AMBLIB_PART_DIR}/hostclass.cpp
  ${AMBLIB_PART_DIR}/commands.cpp
  ${AMBLIB_PART_DIR}/notify.cpp
  ${AMBLIB_PART_DIR}/notifyapply.cpp
  ${AMBLIB_PART_DIR}/notifysamples.cpp)
set_source_files_properties(${AMBLIB_DESIGNER_SOURCES} PROPERTIES
  INCLUDE_DIRECTORIES "${AMBLIB_PART_DIR};${CMAKE_SOURCE_DIR}/amblib/frame;${CMAKE_SOURCE_DIR}/amblib/calendar;${CMAKE_SOURCE_DIR}/amblib/palette;${CMAKE_SOURCE_DIR}/amblib/listview;${CMAKE_SOURCE_DIR}/amblib/splitter;${CMAKE_SOURCE_DIR}/amblib/outline;${CMAKE_SOURCE_DIR}/amblib/util;${CMAKE_SOURCE_DIR}/platform/hostrt;${CMAKE_SOURCE_DIR}/platform/fw")
list(APPEND AMBLIB_SOURCES ${AMBLIB_DESIGNER_SOURCES})
# The property dialogs and their editors come in a file of their own.
include(${AMBLIB_PART_DIR}/editors.cmake OPTIONAL)
