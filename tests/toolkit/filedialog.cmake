add_wine_gtest(toolkit_filedialog SOURCES ${CMAKE_CURRENT_LIST_DIR}/filedialog_test.cpp
  LIBS crestmaker_core DESKTOP)
