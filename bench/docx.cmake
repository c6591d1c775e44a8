# qivdoc on a large .docx against the back end checking what it made.
add_executable(docx_convert_bench ${CMAKE_CURRENT_LIST_DIR}/docx_convert_bench.cpp)
target_link_libraries(docx_convert_bench PRIVATE qiv_bench_contract PkgConfig::QIV_LIBZIP)
