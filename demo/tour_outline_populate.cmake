# The populate step fills host boxes of demo/app.outline with amblib's
# ready-made contents.
target_link_libraries(samplehost PRIVATE amblib hostrt)
target_include_directories(samplehost PRIVATE ${CMAKE_SOURCE_DIR}/amblib/outline ${CMAKE_SOURCE_DIR}/amblib/frame
  ${CMAKE_SOURCE_DIR}/amblib/util ${CMAKE_SOURCE_DIR}/platform/hostrt)
