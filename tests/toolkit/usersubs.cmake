add_wine_gtest(usersubs_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/usersubs_test.cpp
  LIBS crestmaker_core DESKTOP)
