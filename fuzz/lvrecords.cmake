# The list view's property records, loaded from any bytes.
set(FW_DIR ${AMB_SRC}/platform/fw)
amb_add_fuzzer(fuzz_lvrecords
  SOURCES lvrecords_fuzz.cpp ${AMB_SRC}/amblib/listview/lvrecords.cpp ${AMB_SRC}/amblib/frame/proprecords.cpp
    ${FW_DIR}/fwarchive.cpp ${FW_DIR}/fwcoll.cpp ${FW_DIR}/fwexcept.cpp ${FW_DIR}/fwfile.cpp
    ${FW_DIR}/fwobject.cpp ${FW_DIR}/fwstring.cpp
  INCLUDES ${FW_DIR} ${AMB_SRC}/amblib/frame ${AMB_SRC}/amblib/listview)
