# Reading speed of the document reader and tokenizer against `wc -w`.
add_executable(input_tokenizer_bench ${CMAKE_CURRENT_LIST_DIR}/input_tokenizer_bench.cpp)
target_link_libraries(input_tokenizer_bench PRIVATE qiv_input qiv_docmaker)
