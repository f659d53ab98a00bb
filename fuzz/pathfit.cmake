amb_add_fuzzer(fuzz_pathfit SOURCES pathfit_fuzz.cpp ${AMB_SRC}/amblib/util/pathfit.cpp ${AMB_SRC}/amblib/util/boxlayout.cpp
  INCLUDES ${AMB_SRC}/amblib/util)
