# The built crestmaker.dll loaded from a temporary plug-in folder, alone and
# behind the real bridge.
if(TARGET crestmaker)
  add_wine_gtest(crestmaker_dll
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/crestmaker_dll_test.cpp
    DEPENDS crestmaker)
  if(TARGET calvex AND TARGET hostlib)
    add_wine_gtest(crestmaker_bridge
      SOURCES ${CMAKE_CURRENT_LIST_DIR}/crestmaker_dll_bridge_test.cpp
      LIBS hostlib
      DEPENDS crestmaker calvex)
  endif()
endif()
