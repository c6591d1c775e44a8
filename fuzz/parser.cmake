# The document parser on arbitrary documents and settings. The parser and its
# recognisers are compiled into the target so that libFuzzer sees their
# branches; the reader comes from its library.
qiv_add_fuzzer(parser_fuzz
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/parser_fuzz.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tests/parser/parser_invariants.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../backend/analysis/clause_number.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../backend/analysis/document_parser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../backend/analysis/paragraph_start.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../backend/analysis/phrases.cpp
  LIBS qiv_parser_rig qiv_input qiv_shared qiv_docmaker)
