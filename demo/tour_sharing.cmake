# Two processes in one transaction: trxshare, the SQL client, the server's
# statement request (trxrequest.h) and the second process, trxpeer.exe.
target_link_libraries(samplehost PRIVATE trxshare_api dbclient_api)
target_include_directories(samplehost PRIVATE ${CMAKE_SOURCE_DIR}/platform/trxserver)
add_dependencies(samplehost trxpeer)
