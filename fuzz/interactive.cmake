# The interactive programs and qiv check on hostile input: the front end on a
# settings file and keys, the browser on a report and keys, and qiv check's
# command line and plan. Seeds are in fuzz/<target>_corpus.
qiv_add_fuzzer(frontend_settings_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/frontend_settings_fuzz.cpp
  LIBS qiv_frontend)
qiv_add_fuzzer(browser_report_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/browser_report_fuzz.cpp
  LIBS qiv_browser)
qiv_add_fuzzer(check_options_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/check_options_fuzz.cpp
  LIBS qiv_check)
