add_wine_gtest(lists SOURCES ${CMAKE_CURRENT_LIST_DIR}/lists_test.cpp
  LIBS crestmaker_core DESKTOP)
