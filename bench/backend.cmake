# The whole back end under load: a generator of large contracts and a runner
# that times qivovl2 on them against `wc -w` and `cat`.
add_executable(backend_contract_gen ${CMAKE_CURRENT_LIST_DIR}/backend_contract_gen.cpp)
target_link_libraries(backend_contract_gen PRIVATE qiv_bench_contract qiv_docmaker)

add_executable(backend_bench ${CMAKE_CURRENT_LIST_DIR}/backend_bench.cpp)
target_link_libraries(backend_bench PRIVATE qiv_bench_contract qiv_docmaker)
