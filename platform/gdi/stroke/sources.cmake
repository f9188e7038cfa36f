target_sources(pellux_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dash_pattern.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pen_ellipse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pen_shape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/segment_outline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stroke_join.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wide_stroke.cpp
)
