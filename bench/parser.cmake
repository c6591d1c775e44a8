# Cost per word of the document parser over a generated contract, both passes,
# against the token window alone.
add_executable(parser_bench ${CMAKE_CURRENT_LIST_DIR}/parser_bench.cpp)
target_link_libraries(parser_bench PRIVATE qiv_parser_rig qiv_docmaker)
