target_sources(pellux_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/api_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pen_path.cpp
)
