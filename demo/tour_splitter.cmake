# The splitter step calls the splitter's and the meter's exports.
target_include_directories(samplehost PRIVATE ${CMAKE_SOURCE_DIR}/amblib/splitter)
