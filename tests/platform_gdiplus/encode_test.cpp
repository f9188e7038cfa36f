// The encoder list and saving: a picture made from a bitmap's bits, written in every format and
// read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "flat_imaging.h"
#include "patterns.h"

namespace {

using namespace flat;

// Returns an empty string for a null pointer. Otherwise it copies up to the terminating zero,
// treating WCHAR and char16_t as the same 16-bit units.
std::u16string text_of(const WCHAR* text) {
    return text ? std::u16string(reinterpret_cast<const char16_t*>(text)) : std::u16string();
}

// Narrows each 16-bit unit to a char, so only ASCII text survives intact. It is used to label
// failure messages with a MIME type.
std::string text_as_ascii(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// Asks for the count and byte size of the encoder records, then fills storage with them. The
// buffer has one record's worth of zeroed room beyond the size the library is told.
std::vector<ImageCodecInfo> encoder_list(std::vector<std::uint8_t>& storage) {
    UINT count = 0;
    UINT size = 0;
    EXPECT_EQ(entries().GdipGetImageEncodersSize(&count, &size), Ok);
    storage.assign(size + sizeof(ImageCodecInfo), 0);
    auto* records = reinterpret_cast<ImageCodecInfo*>(storage.data());
    EXPECT_EQ(entries().GdipGetImageEncoders(count, size, records), Ok);
    // Copies only the fixed-size records. Their MimeType, FilenameExtension and signature pointers
    // still point into storage, so the caller must keep storage alive while reading them.
    return std::vector<ImageCodecInfo>(records, records + count);
}

// Looks for the first encoder whose MIME type matches exactly. On success it sets clsid; on a miss
// it leaves clsid untouched and returns false.
bool find_encoder(const std::u16string& mime_type, CLSID& clsid) {
    // Declared here so it outlives the loop, which reads MimeType pointers that point into it.
    std::vector<std::uint8_t> storage;
    for (const ImageCodecInfo& codec : encoder_list(storage)) {
        if (text_of(codec.MimeType) == mime_type) {
            clsid = codec.Clsid;
            return true;
        }
    }
    return false;
}

TEST(Encoders, AreListedWithTheirFormats) {
    std::vector<std::uint8_t> storage;
    const std::vector<ImageCodecInfo> codecs = encoder_list(storage);
    std::vector<std::u16string> mime_types;
    for (const ImageCodecInfo& codec : codecs) {
        mime_types.push_back(text_of(codec.MimeType));
        EXPECT_FALSE(text_of(codec.FilenameExtension).empty());
        EXPECT_GT(codec.SigCount, 0u);
        ASSERT_TRUE(codec.SigPattern);
    }
    // The list must hold exactly these five types in this order, which is what lets the checks
    // below address PNG as index 4.
    const std::vector<std::u16string> expected = {u"image/bmp", u"image/jpeg", u"image/gif", u"image/tiff", u"image/png"};
    EXPECT_EQ(mime_types, expected);
    // The PNG signature is where the record says.
    EXPECT_EQ(codecs[4].SigSize, 8u);
    // The PNG signature begins with byte 0x89 followed by the letters of "PNG".
    EXPECT_EQ(codecs[4].SigPattern[0], 0x89);
    EXPECT_EQ(codecs[4].SigPattern[1], 'P');
}

TEST(Encoders, RefuseABufferOfTheWrongSize) {
    UINT count = 0;
    UINT size = 0;
    ASSERT_EQ(entries().GdipGetImageEncodersSize(&count, &size), Ok);
    std::vector<std::uint8_t> storage(size);
    // One byte short of the size the library asked for must be refused outright rather than filled
    // in part.
    EXPECT_EQ(entries().GdipGetImageEncoders(count, size - 1, reinterpret_cast<ImageCodecInfo*>(storage.data())),
              GenericError);
}

// The fixture pattern as the bits of a 32-bit top-down bitmap.
class SavedPicture : public testing::Test {
protected:
    // Every test in the fixture starts from the colour pattern; a test may call make_bitmap again
    // to swap it.
    void SetUp() override { make_bitmap(fixtures::colour_at); }

    // The picture of pattern, replacing the one there was.
    void make_bitmap(std::uint32_t (*pattern)(int, int)) {
        // Disposing the earlier bitmap before rebuilding keeps each call from leaking the previous
        // picture.
        if (bitmap_) entries().GdipDisposeImage(bitmap_);
        bitmap_ = nullptr;
        bits_.clear();
        // Fills bits_ row by row, top row first, so index y * width + x holds pixel (x, y).
        for (int y = 0; y < fixtures::height; ++y)
            for (int x = 0; x < fixtures::width; ++x) bits_.push_back(pattern(x, y));
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = fixtures::width;
        // A negative height makes the DIB top-down, matching bits_ and Surface's own top-down
        // order, so expected_opaque can be compared index by index.
        info.bmiHeader.biHeight = -fixtures::height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // ASSERT_EQ in a void function only returns from make_bitmap. On failure the test carries
        // on with a null bitmap_.
        ASSERT_EQ(entries().GdipCreateBitmapFromGdiDib(&info, bits_.data(), &bitmap_), Ok);
    }
    void TearDown() override {
        if (bitmap_) entries().GdipDisposeImage(bitmap_);
        // Removes every name handed out by path_for, including files never created; std::remove
        // simply fails on those.
        for (const std::string& path : written_) std::remove(path.c_str());
    }

    // Names are relative, so files land in the working directory. Recording each one lets TearDown
    // delete it even when the test fails part-way.
    std::string path_for(const std::string& name) {
        written_.push_back("gdiplus_saved_" + name);
        return written_.back();
    }

    // Saves through the encoder for mime_type and reads the file back, drawn over black.
    std::vector<std::uint32_t> round_trip(const std::u16string& mime_type, const std::string& name) {
        CLSID clsid{};
        // If no encoder matches, clsid stays all zero and the save below is expected to fail
        // rather than stop the test.
        EXPECT_TRUE(find_encoder(mime_type, clsid));
        const std::string path = path_for(name);
        // Widens byte by byte, which gives the right path only for ASCII names like the ones used
        // here.
        const std::u16string wide_path(path.begin(), path.end());
        EXPECT_EQ(entries().GdipSaveImageToFile(bitmap_, Pellux::wide(wide_path.c_str()), &clsid, nullptr), Ok);
        PictureGuard loaded(decode(read_file(path)));
        EXPECT_TRUE(loaded.get());
        if (!loaded.get()) return {};
        // Surface's default fill is 0, so any pixel the picture leaves transparent reads back as
        // black with zero alpha.
        Surface surface(fixtures::width, fixtures::height);
        surface.draw(loaded.get(), 0, 0, fixtures::width, fixtures::height);
        return surface.pixels();
    }

    // Sets the alpha byte on every source pixel, because a decoded opaque picture draws with full
    // alpha. For example, 0x00123456 becomes 0xFF123456.
    std::vector<std::uint32_t> expected_opaque() const {
        std::vector<std::uint32_t> out;
        for (std::uint32_t rgb : bits_) out.push_back(0xFF000000u | rgb);
        return out;
    }

    std::vector<std::uint32_t> bits_;
    GpBitmap* bitmap_ = nullptr;
    std::vector<std::string> written_;
};

TEST_F(SavedPicture, LosslessFormatsGiveBackTheSamePixels) {
    EXPECT_EQ(hex(round_trip(u"image/png", "a.png")), hex(expected_opaque()));
    EXPECT_EQ(hex(round_trip(u"image/bmp", "a.bmp")), hex(expected_opaque()));
    EXPECT_EQ(hex(round_trip(u"image/tiff", "a.tif")), hex(expected_opaque()));
}

TEST_F(SavedPicture, JpegGivesBackClosePixels) {
    // Uses the smooth pattern, because sharp edges would push JPEG's error far above the bound.
    make_bitmap(fixtures::smooth_at);
    const std::vector<std::uint32_t> got = round_trip(u"image/jpeg", "a.jpg");
    const std::vector<std::uint32_t> want = expected_opaque();
    ASSERT_EQ(got.size(), want.size());
    double error = 0;
    // Sums absolute differences over blue, green and red (shifts 0, 8 and 16) and leaves alpha
    // out.
    for (std::size_t i = 0; i < got.size(); ++i)
        for (int shift = 0; shift <= 16; shift += 8)
            error += std::abs(static_cast<int>((got[i] >> shift) & 0xFF) - static_cast<int>((want[i] >> shift) & 0xFF));
    // A smooth picture: a mean error of a few levels per channel at the default quality.
    EXPECT_LT(error / (got.size() * 3), 4.0);
}

TEST_F(SavedPicture, GifKeepsAFewColoursExactly) {
#ifdef _WIN32
    GTEST_SKIP() << "the reference cannot read back the GIF files it writes";
#endif
    // Sixteen colours fit a GIF's palette without loss.
    make_bitmap([](int x, int y) { return fixtures::palette_colour(fixtures::index_at(x, y)); });
    EXPECT_EQ(hex(round_trip(u"image/gif", "a.gif")), hex(expected_opaque()));
}

TEST_F(SavedPicture, RefusesWhatItCannotWrite) {
    CLSID png{};
    ASSERT_TRUE(find_encoder(u"image/png", png));
    // No encoder carries this CLSID, so the save must report UnknownImageFormat.
    const CLSID unknown{0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    const std::string path = path_for("never.png");
    const std::u16string wide_path(path.begin(), path.end());
    EXPECT_EQ(entries().GdipSaveImageToFile(bitmap_, Pellux::wide(wide_path.c_str()), &unknown, nullptr),
              UnknownImageFormat);
    // The refused save must create no file. read_file returns empty both for a missing file and
    // for an empty one.
    EXPECT_TRUE(read_file(path).empty());
    EXPECT_EQ(entries().GdipSaveImageToFile(bitmap_, nullptr, &png, nullptr), InvalidParameter);
    EXPECT_EQ(entries().GdipSaveImageToFile(nullptr, Pellux::wide(wide_path.c_str()), &png, nullptr), InvalidParameter);
    // A path inside a folder that does not exist fails to open and is reported as GenericError,
    // not InvalidParameter.
    EXPECT_EQ(entries().GdipSaveImageToFile(bitmap_, Pellux::wide(u"no_such_folder/x.png"), &png, nullptr),
              GenericError);
}

// A stream in memory that takes at most capacity bytes and then fails as a full disk does; it
// offers what a plain file stream offers (reading, writing, seeking, its size) and nothing else.
class BoundedStream final : public IStream {
public:
    // Nothing is allocated up front; bytes_ grows only as writes land.
    explicit BoundedStream(std::size_t capacity) : capacity_(capacity) {}
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    // Hands out only the three stream interfaces and adds a reference for each. Any other request
    // clears *object and returns E_NOINTERFACE.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream) {
            AddRef();
            *object = static_cast<IStream*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the test's stack: the references are counted, not owned.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    // Never deletes this object; it only counts, so a test can check that every AddRef was
    // matched.
    ULONG STDMETHODCALLTYPE Release() override { return --references_; }
    // Copies what lies between position_ and the end of bytes_. For a request longer than that it
    // reports the shorter count and returns S_FALSE; a position past the end reads nothing.
    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* read) override {
        const std::size_t available = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
        const std::size_t done = std::min<std::size_t>(count, available);
        if (done) std::memcpy(buffer, bytes_.data() + position_, done);
        position_ += done;
        if (read) *read = static_cast<ULONG>(done);
        return done == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG count, ULONG* written) override {
        // Room is measured against capacity_, not the current size. For example, with capacity 10,
        // position 8 and count 5, two bytes land, *written is 2 and STG_E_MEDIUMFULL is returned.
        const std::size_t room = position_ < capacity_ ? capacity_ - position_ : 0;
        const std::size_t done = std::min<std::size_t>(count, room);
        // After a seek past the end, resizing zero-fills the gap before the new bytes are copied
        // in.
        if (position_ + done > bytes_.size()) bytes_.resize(position_ + done);
        if (done) std::memcpy(bytes_.data() + position_, buffer, done);
        position_ += done;
        if (written) *written = static_cast<ULONG>(done);
        return done == count ? S_OK : STG_E_MEDIUMFULL;
    }
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
        // Any origin other than SET or CUR is measured from the end of the bytes written so far.
        const long long base = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? static_cast<long long>(position_)
                                                                                         : static_cast<long long>(bytes_.size());
        // Refuses to move before the start. Moving past the end is allowed, and reads from there
        // return nothing.
        if (base + move.QuadPart < 0) return STG_E_INVALIDFUNCTION;
        position_ = static_cast<std::size_t>(base + move.QuadPart);
        if (position) position->QuadPart = position_;
        return S_OK;
    }
    // The remaining members refuse, so a writer that depends on them fails instead of getting a
    // stream with more features than a plain file.
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return STG_E_INVALIDFUNCTION; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Revert() override { return STG_E_INVALIDFUNCTION; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* statistics, DWORD) override {
        // Zeroing leaves the name null and every time and flag empty; only the type and the
        // current size are reported.
        std::memset(statistics, 0, sizeof *statistics);
        statistics->type = STGTY_STREAM;
        statistics->cbSize.QuadPart = bytes_.size();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IStream** clone) override {
        *clone = nullptr;
        return STG_E_INVALIDFUNCTION;
    }
    ULONG references() const { return references_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
    std::size_t capacity_;
    // Starts at 1 for the test that owns the stream, so 1 after a save means the library released
    // everything it took.
    ULONG references_ = 1;
};

struct StreamFormat {
    const char16_t* mime_type;
    bool lossless;
    // Whether the platform's library under Wine reports a stream that fails part-way: for JPEG
    // and TIFF it answers Ok (and crashes on a TIFF whose first write fails), so a writer must
    // watch its stream itself.
    bool failure_reported_on_windows;
};
// Pairs each format with whether an exact match is expected and whether Windows reports a stream
// that fails.
constexpr StreamFormat STREAM_FORMATS[] = {
    {u"image/png", true, true}, {u"image/bmp", true, true}, {u"image/tiff", true, false}, {u"image/jpeg", false, false}};

// Saves into a stream that takes every byte; the bytes written.
std::vector<std::uint8_t> saved_bytes(GpBitmap* bitmap, const CLSID& clsid) {
    // A capacity of 16 MiB, which the tests treat as never filling.
    BoundedStream stream(std::size_t{1} << 24);
    EXPECT_EQ(entries().GdipSaveImageToStream(bitmap, &stream, &clsid, nullptr), Ok);
    // The library must release every reference it took before returning.
    EXPECT_EQ(stream.references(), 1u);
    return stream.bytes();
}

// Into a stream that takes every byte: the same picture as through a file; no reference is kept.
TEST_F(SavedPicture, EveryFormatSavesIntoAStreamWhole) {
    make_bitmap(fixtures::smooth_at);
    for (const StreamFormat& format : STREAM_FORMATS) {
        const std::u16string mime_type = format.mime_type;
        CLSID clsid{};
        ASSERT_TRUE(find_encoder(mime_type, clsid));
        PictureGuard loaded(decode(saved_bytes(bitmap_, clsid)));
        ASSERT_TRUE(loaded.get()) << text_as_ascii(mime_type);
        Surface surface(fixtures::width, fixtures::height);
        surface.draw(loaded.get(), 0, 0, fixtures::width, fixtures::height);
        // The JPEG entry is only required to decode; its pixels are not compared.
        if (format.lossless) {
            EXPECT_EQ(hex(surface.pixels()), hex(expected_opaque())) << text_as_ascii(mime_type);
        }
    }
}

// A stream that fails before the picture is whole, from its first byte to its last: the save
// fails too. The layer reports it for every format.
TEST_F(SavedPicture, AStreamThatFillsUpFailsTheSave) {
    for (const StreamFormat& format : STREAM_FORMATS) {
        const std::u16string mime_type = format.mime_type;
#ifdef _WIN32
        // On Windows, formats whose partial failures the platform's library does not report are
        // skipped.
        if (!format.failure_reported_on_windows) continue;
#endif
        CLSID clsid{};
        ASSERT_TRUE(find_encoder(mime_type, clsid));
        const std::size_t whole = saved_bytes(bitmap_, clsid).size();
        // Above 2 keeps the three capacities 0, whole / 2 and whole - 1 distinct. For example,
        // whole = 1000 gives 0, 500 and 999.
        ASSERT_GT(whole, 2u);
        for (const std::size_t capacity : {std::size_t{0}, whole / 2, whole - 1}) {
            BoundedStream stream(capacity);
            EXPECT_NE(entries().GdipSaveImageToStream(bitmap_, &stream, &clsid, nullptr), Ok)
                << text_as_ascii(mime_type) << " into " << capacity << " of " << whole << " bytes";
            // Even a failed save must release every reference it took.
            EXPECT_EQ(stream.references(), 1u);
        }
    }
    CLSID png{};
    ASSERT_TRUE(find_encoder(u"image/png", png));
    BoundedStream stream(1000);
    // The null-argument checks come after the loop and use a stream that is never written to.
    EXPECT_EQ(entries().GdipSaveImageToStream(bitmap_, nullptr, &png, nullptr), InvalidParameter);
    EXPECT_EQ(entries().GdipSaveImageToStream(nullptr, &stream, &png, nullptr), InvalidParameter);
}

TEST(BitmapFromBits, CopiesTheBitsItIsGiven) {
    std::vector<std::uint32_t> bits = {0x112233, 0x445566, 0x778899, 0xAABBCC};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 2;
    // biCompression is left at zero, which is BI_RGB.
    info.bmiHeader.biHeight = 2; // bottom-up: the first row of bits is the picture's bottom row
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    GpBitmap* bitmap = nullptr;
    ASSERT_EQ(entries().GdipCreateBitmapFromGdiDib(&info, bits.data(), &bitmap), Ok);
    PictureGuard guard(bitmap);
    // Overwrites the caller's array after creation, so the drawing shows the library kept its own
    // copy.
    bits.assign(4, 0xFFFFFF);
    Surface surface(2, 2);
    ASSERT_EQ(surface.draw(bitmap, 0, 0, 2, 2), Ok);
    // A bottom-up DIB puts bits[2] and bits[3] on the top row, and drawing adds full alpha to each
    // pixel.
    EXPECT_EQ(hex(surface.pixels()), "ff778899 ffaabbcc ff112233 ff445566");
}

} // namespace
