# The month calendar's day grid, rules and layout, from any numbers.
amb_add_fuzzer(fuzz_calcore SOURCES calcore_fuzz.cpp ${AMB_SRC}/amblib/calendar/calcore.cpp
  INCLUDES ${AMB_SRC}/amblib/calendar)
