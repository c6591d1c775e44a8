# The document parser on arbitrary documents and settings. The libraries are
# built with coverage feedback, so the fuzzer sees the parser's branches
# through the link.
qiv_add_fuzzer(parser_fuzz
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/parser_fuzz.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tests/parser/parser_invariants.cpp
  LIBS qiv_parser_rig qiv_input qiv_shared qiv_docmaker)
