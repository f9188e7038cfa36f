# The free functions programs call, and the library's start-up and teardown: the top of the
# library, above every other folder.
target_sources(pellux_graphics PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/window_functions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawing_functions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timing_functions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/library_lifetime.cpp)
