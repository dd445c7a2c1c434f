add_wine_gtest(toolkit_usersubs SOURCES ${CMAKE_CURRENT_LIST_DIR}/usersubs_test.cpp
  LIBS crestmaker_core DESKTOP)
