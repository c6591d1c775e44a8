# The clause number recogniser and the phrase recognisers on random formats,
# records, words and windows. Their sources are built into the target itself
# so that the fuzzer sees their coverage.
qiv_add_fuzzer(analysis_recognise_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/analysis_recognise_fuzz.cpp
          ${CMAKE_SOURCE_DIR}/backend/analysis/clause_number.cpp
          ${CMAKE_SOURCE_DIR}/backend/analysis/phrases.cpp
  LIBS qiv_input qiv_shared)
