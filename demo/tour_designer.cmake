# The designer step calls the designer's entry points and the controls'
# exports on a form made in design mode from demo/app.outline.
target_link_libraries(samplehost PRIVATE amblib hostrt)
target_include_directories(samplehost PRIVATE ${CMAKE_SOURCE_DIR}/amblib/designer ${CMAKE_SOURCE_DIR}/amblib/calendar
  ${CMAKE_SOURCE_DIR}/amblib/palette ${CMAKE_SOURCE_DIR}/amblib/listview ${CMAKE_SOURCE_DIR}/amblib/splitter
  ${CMAKE_SOURCE_DIR}/amblib/outline ${CMAKE_SOURCE_DIR}/amblib/frame ${CMAKE_SOURCE_DIR}/platform/hostrt)
