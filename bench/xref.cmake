# How the costs of the cross-reference tables and listings grow with the size
# of a document (ratios of timings in one run).
add_executable(xref_tables_bench ${CMAKE_CURRENT_LIST_DIR}/xref_tables_bench.cpp)
target_link_libraries(xref_tables_bench PRIVATE qiv_xref)
