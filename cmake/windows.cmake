# The Windows build (cmake/mingw-w64.cmake): every program is linked
# statically, so it needs nothing but the system's own DLLs; the game is a
# GUI program with its icons compiled in by windres from the runtime folder.
enable_language(RC)
target_link_libraries(quarkfall_core PUBLIC user32 gdi32 winmm shell32)
target_link_options(quarkfall_core INTERFACE -static -static-libgcc -static-libstdc++)

configure_file(${CMAKE_SOURCE_DIR}/platform/win32/quarkfall.rc.in ${CMAKE_BINARY_DIR}/quarkfall.rc @ONLY)
target_sources(quarkfall PRIVATE ${CMAKE_BINARY_DIR}/quarkfall.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/quarkfall.rc PROPERTIES
  OBJECT_DEPENDS ${QF_RUNTIME_DIR}/qfassets.stamp)
target_include_directories(quarkfall PRIVATE ${CMAKE_SOURCE_DIR})
target_link_options(quarkfall PRIVATE -mwindows)
