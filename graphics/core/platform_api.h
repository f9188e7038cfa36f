// The one place where the library and the converter learn what the Win32 names mean (the public
// header does the choosing), plus the library's own helpers for them.
#pragma once

#include <pellux/platform.h>

#include <cstdio>

namespace Pellux {

// Wide text is UTF-16 on every target; the source spells it as u"..." literals.
inline const WCHAR* wide(const char16_t* text) { return reinterpret_cast<const WCHAR*>(text); }
inline WCHAR* wide(char16_t* text) { return reinterpret_cast<WCHAR*>(text); }

} // namespace Pellux
