# The document reader and tokenizer on arbitrary bytes and settings.
qiv_add_fuzzer(input_reader_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/input_reader_fuzz.cpp
  LIBS qiv_input)
