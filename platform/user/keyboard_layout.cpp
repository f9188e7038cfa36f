/*
 * Maps a virtual key and the shift, ctrl and caps lock state to the UTF-16 unit a plain US layout
 * types. Ctrl takes precedence and gives control codes. Otherwise letters follow shift and caps
 * lock, while digits and punctuation follow shift alone through tables. Numpad keys and a few
 * editing keys give fixed units.
 */
#include "user/keyboard_layout.h"

namespace layer::user {
namespace {

struct Punctuation {
    UINT vk;
    char16_t plain;
    char16_t shifted;
};

constexpr Punctuation punctuation[] = {
    {VK_OEM_1, u';', u':'},     {VK_OEM_PLUS, u'=', u'+'}, {VK_OEM_COMMA, u',', u'<'},
    {VK_OEM_MINUS, u'-', u'_'}, {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'},
    {VK_OEM_3, u'`', u'~'},     {VK_OEM_4, u'[', u'{'},    {VK_OEM_5, u'\\', u'|'},
    {VK_OEM_6, u']', u'}'},     {VK_OEM_7, u'\'', u'"'},
};

// Indexed by vk - '0', so with shift '1' types '!' and '0' types ')'.
constexpr char16_t shifted_digits[] = u")!@#$%^&*(";

char16_t control_character(UINT vk) {
    // Ctrl with a letter or one of the bracket keys types the matching control code.
    if (vk >= 'A' && vk <= 'Z') return static_cast<char16_t>(vk - 'A' + 1);
    switch (vk) {
    case VK_OEM_4: return 0x1B;
    case VK_OEM_5: return 0x1C;
    case VK_OEM_6: return 0x1D;
    case VK_RETURN: return u'\n';
    case VK_BACK: return 0x7F;
    case VK_SPACE: return u' ';
    case VK_ESCAPE: return 0x1B;
    default: return 0;
    }
}

} // namespace

char16_t typed_character(UINT vk, KeyModifiers modifiers) {
    if (modifiers.ctrl) return control_character(vk);
    if (vk >= 'A' && vk <= 'Z') {
        // Caps lock reverses shift for letters: shift with caps lock on gives lower case, as vk +
        // 32 turns 'A' (0x41) into 'a' (0x61).
        const bool upper = modifiers.shift != modifiers.caps_lock;
        return static_cast<char16_t>(upper ? vk : vk + 32);
    }
    if (vk >= '0' && vk <= '9') return modifiers.shift ? shifted_digits[vk - '0'] : static_cast<char16_t>(vk);
    // Numpad keys ignore shift and caps lock.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return static_cast<char16_t>(u'0' + (vk - VK_NUMPAD0));
    for (const Punctuation& key : punctuation)
        if (key.vk == vk) return modifiers.shift ? key.shifted : key.plain;
    switch (vk) {
    case VK_SPACE: return u' ';
    case VK_RETURN: return u'\r';
    case VK_BACK: return u'\b';
    case VK_TAB: return u'\t';
    case VK_ESCAPE: return 0x1B;
    case VK_MULTIPLY: return u'*';
    case VK_ADD: return u'+';
    case VK_SUBTRACT: return u'-';
    case VK_DECIMAL: return u'.';
    case VK_DIVIDE: return u'/';
    default: return 0;
    }
}

} // namespace layer::user
