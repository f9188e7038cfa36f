/*
 * Writes into a temporary file beside a target, then either renames it over the target or deletes
 * it. create_beside tries candidate names until one is new, copies the target's permissions and
 * wraps the handle in a FileStream. replace closes the stream, which reports any failed write, and
 * then moves the file into place. discard, also run by the destructor, closes and deletes whatever
 * was not moved.
 */
#include "replacement_file.h"

#include "file_stream.h"
#include "replaceable_target.h"

namespace fs = std::filesystem;

namespace Pellux {

std::unique_ptr<ReplacementFile> ReplacementFile::create_beside(const fs::path& target) {
    for (unsigned attempt = 0; attempt < MAX_TEMPORARY_ATTEMPTS; ++attempt) {
        const fs::path candidate = temporary_name(target, attempt);
        std::basic_string<WCHAR> name = wide_from_path(candidate);
        if (name.empty()) return nullptr;
        // CREATE_NEW refuses every name already taken, links (even dangling ones) included.
        const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            // Only a name already taken moves on to the next attempt; any other error, such as a
            // missing folder or no access, ends the search.
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            return nullptr;
        }
        take_permissions_of(target, candidate);
        FileStream* stream = FileStream::create(file);
        if (!stream) {
            // FileStream::create has already closed the handle on failure, so only the empty file
            // is left to delete.
            DeleteFileW(name.c_str());
            return nullptr;
        }
        return std::unique_ptr<ReplacementFile>(new ReplacementFile(std::move(name), stream));
    }
    return nullptr;
}

ReplacementFile::~ReplacementFile() { discard(); }

IStream* ReplacementFile::stream() const { return stream_; }

bool ReplacementFile::close_stream() {
    if (!stream_) return false;
    const bool whole = stream_->close();
    stream_->Release();
    stream_ = nullptr;
    return whole;
}

bool ReplacementFile::replace(const fs::path& target) {
    const std::basic_string<WCHAR> destination = wide_from_path(target);
    // The stream is closed before the move, so a failed write never reaches the destination and
    // the handle no longer holds the file.
    if (!close_stream() || destination.empty() ||
        !MoveFileExW(path_.c_str(), destination.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        discard();
        return false;
    }
    // Clearing the name keeps the destructor's discard from deleting the file now at the
    // destination.
    path_.clear();
    return true;
}

void ReplacementFile::discard() {
    close_stream();
    if (path_.empty()) return;
    DeleteFileW(path_.c_str());
    path_.clear();
}

} // namespace Pellux
