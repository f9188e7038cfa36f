// COM as the layer provides it: per-thread initialisation, task memory, IUnknown and IStream
// with the platform's vtable order, and streams over global memory blocks.
#pragma once

#include "base.h"
#include "kernel.h"

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

// Fields are compared one by one, stopping at the first mismatch, rather than as raw memory, so
// struct padding could never affect the result. Being constexpr, it also works on the inline IID
// constants at compile time.
constexpr bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}
// IID and CLSID are both aliases of GUID, so these two names perform the same comparison and
// accept any pair.
constexpr bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
constexpr bool IsEqualIID(REFIID a, REFIID b) { return a == b; }

// inline constexpr gives each identifier a single definition shared by every translation unit that
// includes this header.
inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_ISequentialStream = {0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
inline constexpr IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr CLSID CLSID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

using OLECHAR = WCHAR;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;

// Every one of these codes has bit 31 set and so tests as FAILED.
constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0u);
constexpr HRESULT RPC_E_CHANGED_MODE = static_cast<HRESULT>(0x80010106u);
constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001u);
constexpr HRESULT STG_E_INSUFFICIENTMEMORY = static_cast<HRESULT>(0x80030008u);
constexpr HRESULT STG_E_SEEKERROR = static_cast<HRESULT>(0x80030019u);
constexpr HRESULT STG_E_INVALIDPOINTER = static_cast<HRESULT>(0x80030009u);
constexpr HRESULT STG_E_MEDIUMFULL = static_cast<HRESULT>(0x80030070u);
constexpr HRESULT STG_E_WRITEFAULT = static_cast<HRESULT>(0x8003001Du);
constexpr HRESULT STG_E_READFAULT = static_cast<HRESULT>(0x8003001Eu);
constexpr HRESULT STG_E_INVALIDFLAG = static_cast<HRESULT>(0x800300FFu);

// Only the sign is examined. S_OK and S_FALSE both succeed, and any code cast from a value with
// bit 31 set fails.
constexpr bool SUCCEEDED(HRESULT result) { return result >= 0; }
constexpr bool FAILED(HRESULT result) { return result < 0; }

// ---- Initialisation and task memory ---------------------------------------------------------

constexpr DWORD COINIT_MULTITHREADED = 0x0;
// COINIT_MULTITHREADED is zero, so it amounts to leaving COINIT_APARTMENTTHREADED out; the
// remaining flags combine by OR.
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
constexpr DWORD COINIT_DISABLE_OLE1DDE = 0x4;
constexpr DWORD COINIT_SPEED_OVER_MEMORY = 0x8;

HRESULT WINAPI CoInitialize(LPVOID reserved);
HRESULT WINAPI CoInitializeEx(LPVOID reserved, DWORD concurrency);
void WINAPI CoUninitialize();
// Memory from CoTaskMemAlloc or CoTaskMemRealloc is given back with CoTaskMemFree.
LPVOID WINAPI CoTaskMemAlloc(SIZE_T bytes);
LPVOID WINAPI CoTaskMemRealloc(LPVOID memory, SIZE_T bytes);
void WINAPI CoTaskMemFree(LPVOID memory);

// ---- Interfaces -----------------------------------------------------------------------------

struct IUnknown {
    // QueryInterface stores the interface pointer for iid through object. AddRef and Release
    // return a ULONG count.
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

protected:
    // The destructor is protected so that a delete through an interface pointer does not compile
    // outside derived classes. It is non-virtual so that it adds no vtable slot: a virtual
    // destructor would shift QueryInterface, AddRef and Release out of the platform's first three
    // slots.
    ~IUnknown() = default; // objects are released, never deleted through an interface
};
using LPUNKNOWN = IUnknown*;

// Declaration order is vtable order: Read and Write follow the three IUnknown slots. Reordering or
// inserting methods breaks binary compatibility with objects laid out the platform's way.
struct ISequentialStream : IUnknown {
    // The byte counts are ULONG, so one call moves at most 0xFFFFFFFF bytes; the out-parameters
    // report how many were actually moved.
    virtual HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG bytes, ULONG* read) = 0;
    virtual HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG bytes, ULONG* written) = 0;

protected:
    ~ISequentialStream() = default;
};

// Origins for IStream::Seek: the offset is taken from the start, the current position or the end.
constexpr DWORD STREAM_SEEK_SET = 0;
constexpr DWORD STREAM_SEEK_CUR = 1;
constexpr DWORD STREAM_SEEK_END = 2;

constexpr DWORD STGTY_STORAGE = 1;
constexpr DWORD STGTY_STREAM = 2;
constexpr DWORD STATFLAG_DEFAULT = 0;
constexpr DWORD STATFLAG_NONAME = 1;
constexpr DWORD STGM_READ = 0x0;
constexpr DWORD STGM_WRITE = 0x1;
constexpr DWORD STGM_READWRITE = 0x2;
constexpr DWORD LOCK_WRITE = 1;
constexpr DWORD LOCK_EXCLUSIVE = 2;
constexpr DWORD LOCK_ONLYONCE = 4;
constexpr DWORD STGC_DEFAULT = 0;

// cbSize is a 64-bit byte count. pwcsName is an OLECHAR (UTF-16) string.
struct STATSTG {
    LPOLESTR pwcsName;
    DWORD type;
    ULARGE_INTEGER cbSize;
    FILETIME mtime;
    FILETIME ctime;
    FILETIME atime;
    DWORD grfMode;
    DWORD grfLocksSupported;
    CLSID clsid;
    DWORD grfStateBits;
    DWORD reserved;
};

// The vtable continues after Read and Write with Seek through Clone in this exact order; the same
// layout rule as for ISequentialStream applies.
struct IStream : ISequentialStream {
    // The move is a signed 64-bit offset relative to a STREAM_SEEK_* origin, and new_position
    // receives the resulting unsigned 64-bit position.
    virtual HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* new_position) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER new_size) = 0;
    virtual HRESULT STDMETHODCALLTYPE CopyTo(IStream* destination, ULARGE_INTEGER bytes, ULARGE_INTEGER* read,
                                             ULARGE_INTEGER* written) = 0;
    virtual HRESULT STDMETHODCALLTYPE Commit(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Revert() = 0;
    virtual HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER bytes, DWORD lock_type) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER bytes, DWORD lock_type) = 0;
    virtual HRESULT STDMETHODCALLTYPE Stat(STATSTG* statistics, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Clone(IStream** clone) = 0;

protected:
    ~IStream() = default;
};
using LPSTREAM = IStream*;

// A stream over a global memory block; a null block makes a new, empty one. The stream grows
// the block as it is written. With delete_on_release the block is freed when the last stream
// over it is released.
HRESULT WINAPI CreateStreamOnHGlobal(HGLOBAL block, BOOL delete_on_release, LPSTREAM* stream);
// Returns the block underlying a stream made by CreateStreamOnHGlobal. Because the stream may have
// grown the block, read it again after writing rather than keeping an earlier value.
HRESULT WINAPI GetHGlobalFromStream(LPSTREAM stream, HGLOBAL* block);
