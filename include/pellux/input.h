// Reading the graphics window's input: mouse messages and key presses, each kind in a queue of
// its own (up to 63 entries) filled by the window's thread. Calls from several threads are
// serialised: each looks at the queue under a lock (a wait takes it for each look, not while it
// sleeps).
#pragma once

#include <pellux/key_msg.h>
#include <pellux/mouse_msg.h>
#include <pellux/platform.h>

// Waits until a mouse message is queued, at most timeout_ms milliseconds (INFINITE: no limit).
// True when one is waiting; false when the time ran out or no window is open to send one.
bool mouse_wait_message(DWORD timeout_ms = INFINITE);
// Takes the oldest queued mouse message into *message (when not null). False when none is queued.
bool mouse_get_message(MOUSEMSG* message);
// Copies the oldest queued mouse message into *message without taking it. False when none is queued.
bool mouse_peek_message(MOUSEMSG* message);
// Whether a mouse message is queued.
bool mouse_has_message();
// Discards every queued mouse message.
void mouse_clear_messages();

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
