# A whole back-end run on arbitrary documents and settings, and the control
# panel loader on arbitrary files. The libraries are built with coverage
# feedback, so the fuzzer sees their branches through the link.
qiv_add_fuzzer(backend_run_fuzz
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/backend_run_fuzz.cpp
    ${CMAKE_CURRENT_LIST_DIR}/backend_run_input.cpp
  LIBS qiv_driver qiv_docmaker)

qiv_add_fuzzer(backend_panel_fuzz
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/backend_panel_fuzz.cpp
  LIBS qiv_shared)

# Writes the seeds of both targets (not a fuzz target).
add_executable(backend_seeds
  ${CMAKE_CURRENT_LIST_DIR}/backend_seeds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/backend_run_input.cpp)
target_link_libraries(backend_seeds PRIVATE qiv_bench_contract qiv_golden_case qiv_docmaker
                      qiv_shared)
target_compile_definitions(backend_seeds PRIVATE
  QIV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  QIV_CORPUS_DIR="${CMAKE_SOURCE_DIR}/../shared/corpus")
