# The window core: lifecycle, window procedure, pump, text and state, traps,
# and colours and fonts. All show windows or press keys.
foreach(part window wndproc pump textstate traps colours)
  add_wine_gtest(toolkit_${part} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${part}_test.cpp
    LIBS crestmaker_core DESKTOP)
endforeach()
