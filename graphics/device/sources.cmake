target_sources(pellux_graphics PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/draw_on_img.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_shapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_styles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_on_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_on_wnd_locked.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_functions.cpp)
