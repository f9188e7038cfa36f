// UTF-8 text turned into the UTF-16 that the platform's text calls take.
#pragma once

#include <optional>
#include <string>

#include "platform_api.h"

namespace Pellux {

using WideText = std::basic_string<WCHAR>;

// Decodes UTF-8; a byte that does not start or continue a valid sequence (an overlong form, a
// surrogate, a value past U+10FFFF, a cut-off sequence) becomes U+FFFD. Characters beyond the
// basic plane become surrogate pairs. A null text gives an empty one.
WideText utf16_from_utf8(const char* text);

// The same for a file name, which must not become another name: nothing when the text is null or
// holds a byte that is not valid UTF-8.
std::optional<WideText> utf16_from_valid_utf8(const char* text);

} // namespace Pellux
