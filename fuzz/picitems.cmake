# The design-time picture list ("AK:PicItems") loaded from any bytes.
set(FW_DIR ${AMB_SRC}/platform/fw)
amb_add_fuzzer(fuzz_picitems
  SOURCES picitems_fuzz.cpp ${AMB_SRC}/amblib/outline/picitems.cpp
    ${FW_DIR}/fwarchive.cpp ${FW_DIR}/fwcoll.cpp ${FW_DIR}/fwexcept.cpp ${FW_DIR}/fwfile.cpp
    ${FW_DIR}/fwobject.cpp ${FW_DIR}/fwstring.cpp
  INCLUDES ${FW_DIR} ${AMB_SRC}/amblib/outline)
