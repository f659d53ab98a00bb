# The palette step calls the palette's exports.
target_include_directories(samplehost PRIVATE ${CMAKE_SOURCE_DIR}/amblib/palette)
