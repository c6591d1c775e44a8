# A whole back-end run on arbitrary documents and settings, and the control
# panel loader on arbitrary files. The run target compiles the back end's and
# the settings' sources itself, so that libFuzzer sees their branches.
set(qiv_backend_run_sources)
foreach(lib qiv_shared qiv_input qiv_analysis qiv_xref qiv_driver)
  get_target_property(dir ${lib} SOURCE_DIR)
  get_target_property(sources ${lib} SOURCES)
  foreach(source ${sources})
    list(APPEND qiv_backend_run_sources ${dir}/${source})
  endforeach()
endforeach()

qiv_add_fuzzer(backend_run_fuzz
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/backend_run_fuzz.cpp
    ${CMAKE_CURRENT_LIST_DIR}/backend_run_input.cpp
    ${qiv_backend_run_sources}
  LIBS qiv_platform qiv_docmaker)

qiv_add_fuzzer(backend_panel_fuzz
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/backend_panel_fuzz.cpp
    ${CMAKE_SOURCE_DIR}/shared/control_panel.cpp
    ${CMAKE_SOURCE_DIR}/shared/run_ended.cpp
    ${CMAKE_SOURCE_DIR}/shared/clause_format.cpp
    ${CMAKE_SOURCE_DIR}/shared/return_status.cpp
  LIBS qiv_platform)

# Writes the seeds of both targets (not a fuzz target).
add_executable(backend_seeds
  ${CMAKE_CURRENT_LIST_DIR}/backend_seeds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/backend_run_input.cpp)
target_link_libraries(backend_seeds PRIVATE qiv_bench_contract qiv_golden_case qiv_docmaker
                      qiv_shared)
target_compile_definitions(backend_seeds PRIVATE
  QIV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  QIV_CORPUS_DIR="${CMAKE_SOURCE_DIR}/../shared/corpus")
