target_sources(pellux_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/api_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bezier_flatten.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dash_pattern.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pen_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/segment_walk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/thin_path.cpp
)
