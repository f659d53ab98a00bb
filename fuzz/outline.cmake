# The outline box's item store and paint geometry: random tree edits checked
# against a plain model, and layouts for any inputs.
amb_add_fuzzer(fuzz_outline SOURCES outline_fuzz.cpp ${AMB_SRC}/amblib/outline/itemstore.cpp
  ${AMB_SRC}/amblib/outline/paintgeom.cpp ${AMB_SRC}/amblib/util/strcore.cpp
  INCLUDES ${AMB_SRC}/amblib/outline ${AMB_SRC}/amblib/util)
# The outline stream (through the framework's archive) and the outline text
# file: what parses writes back to the same outline.
set(FW_DIR ${AMB_SRC}/platform/fw)
amb_add_fuzzer(fuzz_outline_stream SOURCES outline_stream_fuzz.cpp ${AMB_SRC}/amblib/outline/stream.cpp
  ${AMB_SRC}/amblib/outline/textfile.cpp ${FW_DIR}/fwarchive.cpp ${FW_DIR}/fwcoll.cpp ${FW_DIR}/fwexcept.cpp
  ${FW_DIR}/fwfile.cpp ${FW_DIR}/fwobject.cpp ${FW_DIR}/fwstring.cpp
  INCLUDES ${AMB_SRC}/amblib/outline ${FW_DIR})
