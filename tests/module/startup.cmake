# The start-up code linked into a test program, and the built module loaded
# the way a host loads it.
add_wine_gtest(module_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp
  LIBS crestmaker_core)
add_wine_gtest(module_startup_dll SOURCES ${CMAKE_CURRENT_LIST_DIR}/startupdll_test.cpp
  DEPENDS crestmaker DESKTOP)
