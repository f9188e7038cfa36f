target_sources(pellux_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/api_flood.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flood_area.cpp
)
