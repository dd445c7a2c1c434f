# The settings file: reader, writer and path, with real files in a temporary
# folder.
add_wine_gtest(module_settings
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_test.cpp
  LIBS crestmaker_core)
