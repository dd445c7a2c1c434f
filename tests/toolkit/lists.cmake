add_wine_gtest(toolkit_lists SOURCES ${CMAKE_CURRENT_LIST_DIR}/lists_test.cpp
  LIBS crestmaker_core DESKTOP)
