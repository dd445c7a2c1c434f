add_wine_gtest(toolkit_menus SOURCES ${CMAKE_CURRENT_LIST_DIR}/menus_test.cpp
  LIBS crestmaker_core DESKTOP)
