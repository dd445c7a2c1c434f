# Control registration and lookup by name and handle on the real tables; the
# refusals show real notices, read and dismissed by a watcher.
add_wine_gtest(toolkit_tables
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tables_test.cpp
  LIBS crestmaker_core DESKTOP)
