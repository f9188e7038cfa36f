target_sources(pellux_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/api_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/complex_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/escapement_placement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/face_choice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_file_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glyph_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/realized_font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_output.cpp
)
