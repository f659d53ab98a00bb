# The calendar step calls the calendar's exports.
target_link_libraries(samplehost PRIVATE amblib hostrt)
target_include_directories(samplehost PRIVATE ${CMAKE_SOURCE_DIR}/amblib/calendar ${CMAKE_SOURCE_DIR}/platform/hostrt)
