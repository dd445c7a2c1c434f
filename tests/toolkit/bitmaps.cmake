add_wine_gtest(toolkit_bitmaps SOURCES ${CMAKE_CURRENT_LIST_DIR}/bitmaps_test.cpp
  LIBS crestmaker_core DESKTOP)
