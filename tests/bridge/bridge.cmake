# The bridge's tests: calvex.dll driven as a host drives it, with fixture
# modules in a temporary plug-in folder. add_bridge_test(x [DESKTOP]) builds
# x_test.cpp into the program bridge_x.
set(bridge_test_dir ${CMAKE_CURRENT_LIST_DIR})
function(add_bridge_test short)
  cmake_parse_arguments(B "DESKTOP" "" "" ${ARGN})
  set(desktop)
  if(B_DESKTOP)
    set(desktop DESKTOP)
  endif()
  add_wine_gtest(bridge_${short} SOURCES ${bridge_test_dir}/${short}_test.cpp
    ${bridge_test_dir}/bridgehost.cpp LIBS hostlib DEPENDS calvex bridgefixtures ${desktop})
  target_include_directories(bridge_${short} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fixtures)
endfunction()

add_bridge_test(identity)
add_bridge_test(slots)
add_bridge_test(audio)
add_bridge_test(closetimer DESKTOP)
add_bridge_test(notice DESKTOP)

# Loads and frees the real calvex with the real crestmaker behind it.
add_wine_gtest(bridge_reload SOURCES ${bridge_test_dir}/reload_test.cpp
  LIBS hostlib DEPENDS calvex crestmaker DESKTOP)
