# The settings window driven in-process: the module's code linked into the
# test program, its window worked through real messages on the virtual display.
add_wine_gtest(module_settingswindow
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settingswindow_test.cpp
  LIBS crestmaker_core soakdriver
  DESKTOP)
