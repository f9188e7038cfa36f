target_sources(pellux_graphics PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/graph_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pattern_brush.cpp
  ${CMAKE_CURRENT_LIST_DIR}/styles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utf8_text.cpp)
