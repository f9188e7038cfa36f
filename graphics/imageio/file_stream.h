// A stream over a file handle of the caller's, for the imaging library to write a picture into:
// the library then writes through the handle that the caller made, never through a name that
// could have been swapped in between.
//
// A failed write (a full disk) is remembered and reported by close(), not to the imaging
// library: the platform's library, under Wine, answers Ok for a JPEG or TIFF whose writes failed
// and crashes on a TIFF whose first write fails. So from the first failure on, writes are taken
// without being made (the file is to be thrown away) and answered as done.
#pragma once

#include <atomic>

#include "platform_api.h"

namespace Pellux {

class FileStream final : public IStream {
public:
    // Takes the handle over: it is closed by close() or with the last reference.
    static FileStream* create(HANDLE file);

    // Closes the handle. True when every write reached the file whole and the handle closed
    // without an error; later writes are not made.
    bool close();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG bytes, ULONG* read) override;
    HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG bytes, ULONG* written) override;
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* destination, ULARGE_INTEGER bytes, ULARGE_INTEGER* read,
                                     ULARGE_INTEGER* written) override;
    HRESULT STDMETHODCALLTYPE Commit(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Revert() override;
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER bytes, DWORD type) override;
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER bytes, DWORD type) override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* statistics, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Clone(IStream** clone) override;

private:
    explicit FileStream(HANDLE file) : file_(file) {}
    ~FileStream();

    HANDLE file_;
    bool write_failed_ = false;
    std::atomic<ULONG> references_{1};
};

} // namespace Pellux
