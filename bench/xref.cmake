# How the costs of the cross-reference tables and listings grow with the size
# of a document (ratios of timings in one run).
add_executable(xref_tables_bench ${CMAKE_CURRENT_LIST_DIR}/xref_tables_bench.cpp)
target_link_libraries(xref_tables_bench PRIVATE qiv_xref)

# The cost per word of matching defined terms, 20 terms against 2,000.
add_executable(xref_terms_bench ${CMAKE_CURRENT_LIST_DIR}/xref_terms_bench.cpp)
target_link_libraries(xref_terms_bench PRIVATE qiv_driver qiv_docmaker)
