# Notices, confirmations and pauses as the user meets them: real message
# boxes, read and answered by a watcher thread.
add_wine_gtest(toolkit_notices
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/notices_test.cpp
  LIBS crestmaker_core DESKTOP)
