// One queued key press of the graphics window.
#pragma once

#include <cstdint>

#include <pellux/platform.h>

struct KEYMSG {
    std::uint16_t key;        // the virtual-key code (VK_LEFT, 'A', ...); 0 for a character alone
    char16_t character;       // the UTF-16 unit the key typed, 0 when it types none (arrows, F1)
    bool ctrl;
    bool shift;
    bool alt;
    bool repeat;              // held down: the keyboard's automatic repetition
};
