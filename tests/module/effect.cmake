# The sample routine and the update, driven directly with the effect state.
add_wine_gtest(module_effect
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/effect_test.cpp
  LIBS crestmaker_core)
