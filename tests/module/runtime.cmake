# Runtime services driven directly: texts and conversions, numbered files in
# a temporary folder, threads and clock, and the off-screen drawing layer.
add_wine_gtest(module_runtime
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/runtime_text_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/runtime_files_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/runtime_threads_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/runtime_drawing_test.cpp
  LIBS crestmaker_core)
