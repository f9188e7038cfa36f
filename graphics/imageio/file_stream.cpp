#include "file_stream.h"

#include <cstring>
#include <new>

namespace Pellux {

FileStream* FileStream::create(HANDLE file) {
    auto* stream = new (std::nothrow) FileStream(file);
    if (!stream) CloseHandle(file);
    return stream;
}

FileStream::~FileStream() {
    if (file_) CloseHandle(file_);
}

bool FileStream::close() {
    if (!file_) return false;
    const bool closed = CloseHandle(file_) != FALSE;
    file_ = nullptr;
    return closed && !write_failed_;
}

HRESULT STDMETHODCALLTYPE FileStream::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream) {
        AddRef();
        *object = static_cast<IStream*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE FileStream::AddRef() { return ++references_; }

ULONG STDMETHODCALLTYPE FileStream::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT STDMETHODCALLTYPE FileStream::Read(void* buffer, ULONG bytes, ULONG* read) {
    if (read) *read = 0;
    if (!buffer && bytes != 0) return STG_E_INVALIDPOINTER;
    DWORD done = 0;
    if (!file_ || !ReadFile(file_, buffer, bytes, &done, nullptr)) return STG_E_READFAULT;
    if (read) *read = done;
    return done == bytes ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE FileStream::Write(const void* buffer, ULONG bytes, ULONG* written) {
    if (written) *written = 0;
    if (!buffer && bytes != 0) return STG_E_INVALIDPOINTER;
    if (!write_failed_) {
        DWORD done = 0;
        write_failed_ = !file_ || !WriteFile(file_, buffer, bytes, &done, nullptr) || done != bytes;
    }
    // Whole or not, as far as the imaging library is told (see the header).
    if (written) *written = bytes;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FileStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) {
    DWORD method = FILE_BEGIN;
    switch (origin) {
    case STREAM_SEEK_SET: method = FILE_BEGIN; break;
    case STREAM_SEEK_CUR: method = FILE_CURRENT; break;
    case STREAM_SEEK_END: method = FILE_END; break;
    default: return STG_E_INVALIDFUNCTION;
    }
    if (!file_) return STG_E_SEEKERROR;
    LONG high = move.HighPart;
    SetLastError(ERROR_SUCCESS);
    const DWORD low = SetFilePointer(file_, static_cast<LONG>(move.LowPart), &high, method);
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS) return STG_E_SEEKERROR;
    if (position) {
        position->LowPart = low;
        position->HighPart = static_cast<DWORD>(high);
    }
    return S_OK;
}

// The encoders write their files from the start and only seek back to fill in what they learnt
// later (sizes, offsets): they never need a file cut short or a copy.
HRESULT STDMETHODCALLTYPE FileStream::SetSize(ULARGE_INTEGER) { return STG_E_INVALIDFUNCTION; }

HRESULT STDMETHODCALLTYPE FileStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER* read, ULARGE_INTEGER* written) {
    if (read) read->QuadPart = 0;
    if (written) written->QuadPart = 0;
    return STG_E_INVALIDFUNCTION;
}

// Writes go straight to the file: nothing waits to be committed.
HRESULT STDMETHODCALLTYPE FileStream::Commit(DWORD) { return file_ ? S_OK : STG_E_WRITEFAULT; }

HRESULT STDMETHODCALLTYPE FileStream::Revert() { return STG_E_INVALIDFUNCTION; }

HRESULT STDMETHODCALLTYPE FileStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return STG_E_INVALIDFUNCTION; }

HRESULT STDMETHODCALLTYPE FileStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return STG_E_INVALIDFUNCTION; }

HRESULT STDMETHODCALLTYPE FileStream::Stat(STATSTG* statistics, DWORD) {
    if (!statistics) return STG_E_INVALIDPOINTER;
    std::memset(statistics, 0, sizeof *statistics);
    LARGE_INTEGER size{};
    if (!file_ || !GetFileSizeEx(file_, &size)) return STG_E_READFAULT;
    // No name: the file's name is the writer's business (pwcsName stays null, as STATFLAG_NONAME
    // asks, and a caller that wanted one frees nothing).
    statistics->type = STGTY_STREAM;
    statistics->cbSize.QuadPart = static_cast<ULONGLONG>(size.QuadPart);
    statistics->grfMode = STGM_READWRITE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FileStream::Clone(IStream** clone) {
    if (clone) *clone = nullptr;
    return STG_E_INVALIDFUNCTION;
}

} // namespace Pellux
