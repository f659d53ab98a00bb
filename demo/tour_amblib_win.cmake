# The menus, window utilities and message box step calls amblib's exports.
target_link_libraries(samplehost PRIVATE amblib hostrt)
target_include_directories(samplehost PRIVATE ${CMAKE_SOURCE_DIR}/amblib/util ${CMAKE_SOURCE_DIR}/amblib/frame
  ${CMAKE_SOURCE_DIR}/platform/hostrt)
