# The property dialogs (templates in dialogs.rc, ids in dialogids.h) and
# the editors that run them: IdePropEditor, IdePropItemHasDialog.
set(AMBLIB_DESIGNER_EDITOR_SOURCES
  ${AMBLIB_PART_DIR}/editor.cpp
  ${AMBLIB_PART_DIR}/dialogs.cpp
  ${AMBLIB_PART_DIR}/dialogspal.cpp
  ${AMBLIB_PART_DIR}/dialogslv.cpp
  ${AMBLIB_PART_DIR}/dialogspic.cpp)
set_source_files_properties(${AMBLIB_DESIGNER_EDITOR_SOURCES} PROPERTIES
  INCLUDE_DIRECTORIES "${AMBLIB_PART_DIR};${CMAKE_SOURCE_DIR}/amblib/frame;${CMAKE_SOURCE_DIR}/amblib/calendar;${CMAKE_SOURCE_DIR}/amblib/palette;${CMAKE_SOURCE_DIR}/amblib/listview;${CMAKE_SOURCE_DIR}/amblib/splitter;${CMAKE_SOURCE_DIR}/amblib/outline;${CMAKE_SOURCE_DIR}/platform/hostrt;${CMAKE_SOURCE_DIR}/platform/fw")
set_source_files_properties(${AMBLIB_PART_DIR}/dialogs.rc PROPERTIES INCLUDE_DIRECTORIES ${AMBLIB_PART_DIR})
list(APPEND AMBLIB_SOURCES ${AMBLIB_DESIGNER_EDITOR_SOURCES} ${AMBLIB_PART_DIR}/dialogs.rc)
list(APPEND AMBLIB_EXPORT_FRAGMENTS ${AMBLIB_PART_DIR}/editors.exports)
