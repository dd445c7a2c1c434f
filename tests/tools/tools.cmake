# Tests of our own VST host: its WAV code directly, and the real vsthost.exe
# run on real DLLs in a temporary folder.
add_wine_gtest(tools_wav SOURCES ${CMAKE_CURRENT_LIST_DIR}/wav_test.cpp LIBS vsthost_core)

add_wine_gtest(tools_vsthost SOURCES ${CMAKE_CURRENT_LIST_DIR}/vsthost_test.cpp
  LIBS vsthost_core DEPENDS vsthost calvex bridgefixtures)

# The package source setup.sh adds for qemu, derived from fake package sources
# (a shell test: it runs natively, not under Wine).
add_test(NAME tools_setup_sources
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/setup_sources_test.sh
    ${CMAKE_SOURCE_DIR}/scripts/apt-sources.sh)
