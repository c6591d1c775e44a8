# Cost per word of the document parser over a generated contract, both passes,
# against the token window alone.
add_executable(parser_bench
  ${CMAKE_CURRENT_LIST_DIR}/parser_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/parser/parser_rig.cpp)
target_link_libraries(parser_bench PRIVATE qiv_analysis qiv_docmaker)
