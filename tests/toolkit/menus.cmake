add_wine_gtest(menus_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/menus_test.cpp
  LIBS crestmaker_core DESKTOP)
