# qivcheck, the program behind `qiv check`: documents checked from scripts and
# CI. Included from tools/CMakeLists.txt, so that its targets are the tools'.
add_library(qiv_check STATIC
  check/check_options.cpp
  check/check_plan.cpp
  check/conversion_options.cpp
  check/document_run.cpp
  check/report_summary.cpp
)
target_link_libraries(qiv_check PRIVATE qiv_driver qiv_input qiv_shared qiv_platform)

add_executable(qivcheck check/qivcheck_main.cpp)
target_link_libraries(qivcheck PRIVATE qiv_check qiv_platform qiv_shared)
target_compile_definitions(qivcheck PRIVATE QIV_VERSION="${PROJECT_VERSION}")
