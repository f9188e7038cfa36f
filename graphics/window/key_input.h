// Reading the graphics window's key presses. The window thread queues up to 63 of them, apart
// from the mouse messages; these functions take them on the program's side, shaped like the
// mouse ones. Calls from several threads are serialised.
#pragma once

#include "key_msg.h"
#include "platform_api.h"

// Waits until a key press is queued, at most timeout_ms milliseconds (INFINITE: no limit).
// True when one is waiting; false when the time ran out or no window is open to send one.
bool key_wait_message(DWORD timeout_ms = INFINITE);
// Takes the oldest queued key press into *message (when not null). False when none is queued.
bool key_get_message(KEYMSG* message);
// Copies the oldest queued key press into *message without taking it. False when none is queued.
bool key_peek_message(KEYMSG* message);
// Whether a key press is queued.
bool key_has_message();
// Discards every queued key press.
void key_clear_messages();
