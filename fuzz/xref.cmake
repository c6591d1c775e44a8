# The containers and the clause table against simple models, and the
# listings on arbitrary page sizes and reference lists.
qiv_add_fuzzer(xref_containers_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/xref_containers_fuzz.cpp
  LIBS qiv_xref)
qiv_add_fuzzer(xref_listing_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/xref_listing_fuzz.cpp
  LIBS qiv_xref)
qiv_add_fuzzer(xref_clause_table_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/xref_clause_table_fuzz.cpp
  LIBS qiv_xref)
