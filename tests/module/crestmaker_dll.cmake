# The built crestmaker.dll loaded from a temporary plug-in folder, alone and
# behind the real bridge.
add_wine_gtest(module_crestmaker_dll
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/crestmaker_dll_test.cpp
  DEPENDS crestmaker)
add_wine_gtest(module_crestmaker_bridge
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/crestmaker_dll_bridge_test.cpp
  LIBS hostlib
  DEPENDS crestmaker calvex)
