// The Win32 names the library's interface uses (HWND, COLORREF, RGB, POINT, RECT, LOGFONTW, the
// PS_, BS_, HS_, R2_, DT_ and VK_ constants...): the system headers on Windows, the library's own
// platform layer elsewhere.
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#else
#include <win32.h>
#endif
