add_wine_gtest(toolkit_factories SOURCES ${CMAKE_CURRENT_LIST_DIR}/factories_test.cpp
  LIBS crestmaker_core DESKTOP)
