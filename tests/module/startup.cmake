# The start-up code linked into a test program, and the built module loaded
# the way a host loads it.
add_wine_gtest(startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp
  LIBS crestmaker_core)
if(TARGET crestmaker)
  add_wine_gtest(startupdll SOURCES ${CMAKE_CURRENT_LIST_DIR}/startupdll_test.cpp
    DEPENDS crestmaker DESKTOP)
endif()
