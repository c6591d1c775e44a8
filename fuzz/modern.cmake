# qivdoc's readers of .docx and .odt packages (and Markdown) on arbitrary parts.
qiv_add_fuzzer(modern_reader_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/modern_reader_fuzz.cpp
  LIBS qiv_modern qiv_zip_parts)
