add_wine_gtest(filedialog_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/filedialog_test.cpp
  LIBS crestmaker_core DESKTOP)
