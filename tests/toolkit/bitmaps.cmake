add_wine_gtest(bitmaps SOURCES ${CMAKE_CURRENT_LIST_DIR}/bitmaps_test.cpp
  LIBS crestmaker_core DESKTOP)
