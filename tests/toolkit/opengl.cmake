add_wine_gtest(toolkit_opengl SOURCES ${CMAKE_CURRENT_LIST_DIR}/opengl_test.cpp
  LIBS crestmaker_core DESKTOP)
