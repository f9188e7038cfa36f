# The window object, its thread and procedure, its input queues and the window device.
# Depends on core and device.
target_sources(pellux_graphics PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/graph_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_appearance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_proc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_thread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_target.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_on_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_on_wnd_locked.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_wait.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mouse_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_input.cpp)
