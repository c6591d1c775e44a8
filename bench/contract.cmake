# The generator of large contracts: the benchmarks' documents, the fault tests'
# documents and the fuzz targets' seeds. Built whether or not the benchmarks are.
add_library(qiv_bench_contract STATIC ${CMAKE_CURRENT_LIST_DIR}/backend_contract.cpp
                                      ${CMAKE_CURRENT_LIST_DIR}/prose_text.cpp)
target_link_libraries(qiv_bench_contract PUBLIC qiv_shared)
