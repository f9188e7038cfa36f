target_sources(pellux_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/wide_stroke.cpp
)
