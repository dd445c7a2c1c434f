add_wine_gtest(opengl_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/opengl_test.cpp
  LIBS crestmaker_core DESKTOP)
