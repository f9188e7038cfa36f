# The drawing devices' image operations: styles, lines, shapes, text. Depends on core only.
target_sources(pellux_graphics PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/draw_on_img.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_shapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_styles.cpp)
