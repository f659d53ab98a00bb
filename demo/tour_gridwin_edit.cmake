# The editing step drives gridwin by its messages and amblib's AmbTbl… utilities.
target_link_libraries(samplehost PRIVATE gridwin_api amblib hostrt)
target_include_directories(samplehost PRIVATE ${CMAKE_SOURCE_DIR}/amblib/util ${CMAKE_SOURCE_DIR}/amblib/frame
  ${CMAKE_SOURCE_DIR}/platform/hostrt)
