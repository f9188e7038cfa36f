# DrawTextW: line breaking, prefixes, tabs, ellipses and placement, drawn through the GDI text calls.
target_sources(pellux_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/api_draw_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/break_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dc_measure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ellipsis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_breaking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prefix_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tab_runs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_layout.cpp
)
