# The settings window driven in-process: the module's code linked into the
# test program, its window worked through real messages on the virtual display.
if(TARGET crestmaker_core AND TARGET soakdriver)
  add_wine_gtest(settingswindow
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/settingswindow_test.cpp
    LIBS crestmaker_core soakdriver
    DESKTOP)
endif()
