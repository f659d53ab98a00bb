# The list view step calls the list view's exports and reads the demo database.
target_include_directories(samplehost PRIVATE ${CMAKE_SOURCE_DIR}/amblib/listview ${CMAKE_SOURCE_DIR}/amblib/frame)
target_link_libraries(samplehost PRIVATE dbclient_api)
