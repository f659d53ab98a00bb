# The designer's property dialogs, opened through IdePropEditor.
target_include_directories(samplehost PRIVATE ${CMAKE_SOURCE_DIR}/amblib/designer)
