amb_add_fuzzer(fuzz_spincore SOURCES spincore_fuzz.cpp ${AMB_SRC}/amblib/splitter/spincore.cpp
  ${AMB_SRC}/amblib/splitter/splitlayout.cpp INCLUDES ${AMB_SRC}/amblib/splitter)
