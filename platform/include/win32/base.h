// Basic Win32 types and calling conventions for the Linux build of the platform layer.
// Sizes follow the platform's data model where it matters to callers: DWORD, LONG, UINT and
// BOOL are 32-bit, handles and the message parameters are pointer-sized, and wide text is
// UTF-16 (char16_t).
#pragma once

#include <cstddef>
#include <cstdint>

// Calling-convention markers: meaningful on 32-bit Windows only.
#define WINAPI
#define CALLBACK
#define APIENTRY
#define STDMETHODCALLTYPE

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using ULONG = std::uint32_t;
using USHORT = std::uint16_t;
using INT = std::int32_t;
using LONG = std::int32_t;
using SHORT = std::int16_t;
using BOOL = std::int32_t;
using BOOLEAN = std::uint8_t;
using FLOAT = float;
using CHAR = char;
using WCHAR = char16_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using SIZE_T = std::size_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using HRESULT = std::int32_t;
using ATOM = WORD;
using COLORREF = DWORD;

using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;
using LPINT = int*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;

// Handles are opaque pointers to distinct incomplete types, so that mixing them up does not
// compile, as with the platform's strict handle types.
#define PLATFORM_DECLARE_HANDLE(name) \
    struct name##__;                  \
    using name = name##__*
// Each expansion declares a struct that is never defined and a pointer alias to it. HWND, HDC and
// the others are therefore distinct types that convert to one another only through an explicit
// cast. A handle also cannot be dereferenced.
PLATFORM_DECLARE_HANDLE(HWND);
PLATFORM_DECLARE_HANDLE(HINSTANCE);
PLATFORM_DECLARE_HANDLE(HDC);
PLATFORM_DECLARE_HANDLE(HBITMAP);
PLATFORM_DECLARE_HANDLE(HPEN);
PLATFORM_DECLARE_HANDLE(HBRUSH);
PLATFORM_DECLARE_HANDLE(HFONT);
PLATFORM_DECLARE_HANDLE(HRGN);
PLATFORM_DECLARE_HANDLE(HPALETTE);
PLATFORM_DECLARE_HANDLE(HICON);
PLATFORM_DECLARE_HANDLE(HMENU);
#undef PLATFORM_DECLARE_HANDLE
using HANDLE = void*;
using HGDIOBJ = void*;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
using HMODULE = HINSTANCE;
using HCURSOR = HICON;
using HRSRC = HANDLE;
using LPHANDLE = HANDLE*;

using FARPROC = std::intptr_t(WINAPI*)();

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
// INFINITE is the largest DWORD, so it cannot be mistaken for any finite count of milliseconds.
constexpr DWORD INFINITE = 0xFFFFFFFFu;
// A pointer whose bits are all ones, distinct from a null handle. It is inline const rather than
// constexpr because a reinterpret_cast is not allowed in a constant expression; inline still gives
// one shared object across translation units.
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

// S_FALSE is positive, so SUCCEEDED holds for it even though it is not S_OK.
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
// Each code has bit 31 set. The cast to the signed 32-bit HRESULT therefore yields a negative
// value, which is what FAILED tests.
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

// POINT, SIZE and RECT use 32-bit LONG fields on every build, whatever the pointer size.
struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPSIZE = SIZE*;

// Both take DWORD_PTR, so a WPARAM or LPARAM can be passed unchanged; only bits 0–31 are read. For
// example, HIWORD(0x00120034) is 0x0012 and LOWORD of it is 0x0034.
constexpr WORD LOWORD(DWORD_PTR v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD_PTR v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// COLORREF keeps red in the low byte, green in bits 8–15 and blue in bits 16–23. RGB(0x11, 0x22,
// 0x33) is 0x00332211, and GetBValue of that is 0x33.
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
// The high byte is shifted after promotion to int and only then narrowed, so MAKEWORD(0x34, 0x12)
// is 0x1234.
constexpr WORD MAKEWORD(BYTE lo, BYTE hi) { return static_cast<WORD>(lo | (hi << 8)); }
// The value is built in a 32-bit DWORD first. Where LPARAM is 64-bit, MAKELPARAM(1, 0xFFFF) is
// therefore the positive 0xFFFF0001, not a sign-extended negative.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) {
    return static_cast<LPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16)); }

// The last-error slot of the calling thread.
extern "C++" {
DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD code);
}
// These are DWORD codes for the per-thread slot, unrelated to the negative HRESULT codes.
// ERROR_SUCCESS, zero, means no error.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
