# The whole system as a host sees it: our host library loads calvex.dll from a
# temporary host folder, calvex loads crestmaker.dll from plugin\ (and plugin2\),
# and the tests work the module's window on the virtual display.
add_wine_gtest(module_end_to_end
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/endtoend_test.cpp
  LIBS soakdriver
  DEPENDS calvex crestmaker
  DESKTOP)
# A short form of tools/soak: a few effect lifetimes of every kind.
add_wine_gtest(module_end_to_end_soak
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/endtoend_soak_test.cpp
  LIBS soakdriver
  DEPENDS calvex crestmaker
  DESKTOP)
