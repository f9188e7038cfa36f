// The characters that keys type, as a plain US keyboard layout types them.
#pragma once

#include "win32.h"

namespace layer::user {

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool caps_lock = false;
};

// The UTF-16 unit that virtual key vk types with these modifiers; 0 for keys that type nothing.
char16_t typed_character(UINT vk, KeyModifiers modifiers);

} // namespace layer::user
