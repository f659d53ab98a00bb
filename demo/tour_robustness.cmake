# The robustness step shares the unload tests' counts and the export sweep.
target_link_libraries(samplehost PRIVATE tally sweepsupport)
