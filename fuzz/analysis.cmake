# The clause number recogniser and the phrase recognisers on random formats,
# records, words and windows. The libraries are built with coverage feedback,
# so the fuzzer sees their branches through the link.
qiv_add_fuzzer(analysis_recognise_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/analysis_recognise_fuzz.cpp
  LIBS qiv_analysis)
