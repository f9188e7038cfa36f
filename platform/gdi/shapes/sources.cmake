target_sources(pellux_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/api_shapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/curve_points.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ellipse_arc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pixel_ellipse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/polygon_fill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shape_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/upright_rect.cpp
)
