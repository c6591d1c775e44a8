# Cost per word of the clause number recogniser and the phrase recognisers.
find_package(benchmark REQUIRED)
add_executable(analysis_recognise_bench ${CMAKE_CURRENT_LIST_DIR}/analysis_recognise_bench.cpp)
target_link_libraries(analysis_recognise_bench PRIVATE qiv_analysis benchmark::benchmark)
target_compile_definitions(analysis_recognise_bench PRIVATE
  QIV_CORPUS_DIR="${CMAKE_SOURCE_DIR}/../shared/corpus")
