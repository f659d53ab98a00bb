# The outline box's item store and paint geometry: random tree edits checked
# against a plain model, and layouts for any inputs.
amb_add_fuzzer(fuzz_outline SOURCES outline_fuzz.cpp ${AMB_SRC}/amblib/outline/itemstore.cpp
  ${AMB_SRC}/amblib/outline/paintgeom.cpp ${AMB_SRC}/amblib/util/strcore.cpp
  INCLUDES ${AMB_SRC}/amblib/outline ${AMB_SRC}/amblib/util)
