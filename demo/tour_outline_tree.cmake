# The outline tree step calls amblib's tree operations on host boxes of
# demo/app.outline.
target_link_libraries(samplehost PRIVATE amblib hostrt)
target_include_directories(samplehost PRIVATE ${CMAKE_SOURCE_DIR}/amblib/outline ${CMAKE_SOURCE_DIR}/amblib/frame
  ${CMAKE_SOURCE_DIR}/platform/hostrt ${CMAKE_SOURCE_DIR}/tests/amblib)
