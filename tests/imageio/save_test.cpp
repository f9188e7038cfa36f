// Saving an image, or the window surface, to a file chosen by its extension; what is saved
// losslessly loads back to the same pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "graph_state.h"
#include <pellux/pictures.h>
#include "loading_helpers.h"
#include "graph_wnd.h"

namespace fs = std::filesystem;

namespace {

using namespace imageio_test;
using fixtures::colour_at;

// Each test gets a fresh fixtures::width by fixtures::height image filled from colour_at, and
// every name handed out by path_for is removed afterwards, whether or not anything was written
// under it.
class Saving : public testing::Test {
protected:
    void SetUp() override {
        image_ = std::make_unique<IMAGE>(fixtures::width, fixtures::height);
        // Row-major fill: pixel (x, y) sits at index y * width + x, so in an 8-wide image pixel
        // (3, 2) is buffer[19].
        for (int y = 0; y < fixtures::height; ++y)
            for (int x = 0; x < fixtures::width; ++x) image_->buffer[y * fixtures::width + x] = colour_at(x, y);
    }
    void TearDown() override {
        // The error_code overload keeps remove from throwing, so names that were refused, and so
        // never written, do not break teardown.
        std::error_code ignored;
        // u8path reads the stored names as UTF-8, so non-ASCII names pushed by the tests reach the
        // same file that was saved.
        for (const std::string& path : written_) fs::remove(fs::u8path(path), ignored);
    }
    std::u16string path_for(const std::string& name) {
        // The name is recorded before any save so that teardown removes the file even when an
        // assertion ends the test early.
        written_.push_back("imageio_saved_" + name);
        // widen gives the UTF-16 form of the prefixed name; teardown keeps using the narrow copy.
        return widen(written_.back());
    }

    std::unique_ptr<IMAGE> image_;
    std::vector<std::string> written_;
};

TEST_F(Saving, LosslessFormatsLoadBackToTheSamePixels) {
    // Mixed-case and alternative extensions show that the format is picked from the extension
    // without regard to case.
    for (const char* name : {"a.png", "a.bmp", "a.tif", "b.PNG", "c.Bmp", "d.tiff", "e.dib"}) {
        const std::u16string path = path_for(name);
        ASSERT_TRUE(save_image(image_.get(), w(path))) << name;
        IMAGE loaded;
        load_image(&loaded, w(path));
        // ASSERT rather than EXPECT, because the pixel loop below assumes the loaded size matches
        // the fixture's.
        ASSERT_EQ(loaded.width, fixtures::width) << name;
        ASSERT_EQ(loaded.height, fixtures::height) << name;
        for (int y = 0; y < fixtures::height; ++y)
            for (int x = 0; x < fixtures::width; ++x)
                ASSERT_EQ(rgb_at(loaded, x, y), colour_at(x, y)) << name << " at " << x << "," << y;
    }
}

TEST_F(Saving, JpegLoadsBackCloseToThePixels) {
    // The smooth_at pixels overwrite the fixture's, and the error below is measured against them.
    for (int y = 0; y < fixtures::height; ++y)
        for (int x = 0; x < fixtures::width; ++x) image_->buffer[y * fixtures::width + x] = fixtures::smooth_at(x, y);
    for (const char* name : {"a.jpg", "b.jpeg", "c.JPE", "d.jfif"}) {
        const std::u16string path = path_for(name);
        ASSERT_TRUE(save_image(image_.get(), w(path))) << name;
        IMAGE loaded;
        load_image(&loaded, w(path));
        ASSERT_EQ(loaded.width, fixtures::width) << name;
        double error = 0;
        // Absolute differences are summed over the three low bytes (shifts 0, 8 and 16); the top
        // byte is left out.
        for (int i = 0; i < fixtures::width * fixtures::height; ++i)
            for (int shift = 0; shift <= 16; shift += 8)
                error += std::abs(static_cast<int>((loaded.buffer[i] >> shift) & 0xFF) -
                                  static_cast<int>((image_->buffer[i] >> shift) & 0xFF));
        // Dividing by width * height * 3 gives the mean error per channel, which must stay under 4
        // of 255.
        EXPECT_LT(error / (fixtures::width * fixtures::height * 3), 4.0) << name;
    }
}

TEST_F(Saving, RefusesUnknownExtensionsAndUnwritablePaths) {
    // a.png.txt shows that only the last extension counts; a.gif is refused too, and the trailing
    // slash in folder.png/ is refused even though the name ends in .png.
    for (const char* name : {"a.xyz", "noextension", "a.png.txt", "a.gif", "folder.png/"}) {
        const std::u16string path = path_for(name);
        EXPECT_FALSE(save_image(image_.get(), w(path))) << name;
        // A refused save must leave no file behind, not even an empty one.
        EXPECT_FALSE(fs::exists(written_.back())) << name;
    }
    EXPECT_FALSE(save_image(image_.get(), w(u"imageio_no_such_folder/a.png")));
    // A save into a missing folder does not create that folder.
    EXPECT_FALSE(fs::exists("imageio_no_such_folder"));
    EXPECT_FALSE(save_image(image_.get(), nullptr));
}

TEST_F(Saving, AnImageWithoutSurfaceHasNothingToSave) {
    // A default-constructed IMAGE has no surface, so saving it fails and creates nothing.
    IMAGE empty;
    const std::u16string path = path_for("empty.png");
    EXPECT_FALSE(save_image(&empty, w(path)));
    EXPECT_FALSE(fs::exists(written_.back()));
}

TEST_F(Saving, OverwritesAnEarlierFile) {
    const std::u16string path = path_for("twice.bmp");
    ASSERT_TRUE(save_image(image_.get(), w(path)));
    // Changing one pixel between the two saves shows that the second save replaced the file's
    // contents.
    image_->buffer[0] = 0x00ABCDEF;
    ASSERT_TRUE(save_image(image_.get(), w(path)));
    IMAGE loaded;
    load_image(&loaded, w(path));
    ASSERT_EQ(loaded.width, fixtures::width);
    EXPECT_EQ(rgb_at(loaded, 0, 0), 0xABCDEFu);
}

TEST_F(Saving, ANullImageMeansTheWindowSurface) {
    // load_image with a null target loads into the window surface, which gives the window known
    // pixels to save.
    load_image(nullptr, w(fixture_path("bmp_rgb24.bmp")));
    const std::u16string path = path_for("window.png");
    ASSERT_TRUE(save_image(nullptr, w(path)));
    IMAGE loaded;
    load_image(&loaded, w(path));
    // The saved picture has the window's size, not the fixture's.
    ASSERT_EQ(loaded.width, graph_state.window->width);
    ASSERT_EQ(loaded.height, graph_state.window->height);
    EXPECT_EQ(rgb_at(loaded, 4, 7), colour_at(4, 7));
}

} // namespace

TEST_F(Saving, Utf8PathsNameTheSameFileAsWidePaths) {
    // A program on Linux has its paths in UTF-8; non-ASCII names must reach the file system intact.
    const std::string name = "imageio_saved_\xC3\xBC_\xE5\x9B\xBE.png";
    // The name is registered by hand because path_for would widen it; teardown removes it through
    // u8path.
    written_.push_back(name);
    ASSERT_TRUE(save_image(image_.get(), name.c_str()));
    EXPECT_TRUE(fs::exists(fs::u8path(name)));
    IMAGE through_utf8;
    load_image(&through_utf8, name.c_str());
    ASSERT_EQ(through_utf8.width, fixtures::width);
    EXPECT_EQ(rgb_at(through_utf8, 3, 5), colour_at(3, 5));
    IMAGE through_wide;
    // The same name, written as UTF-16 escapes, must find the file saved through the UTF-8 char*
    // name.
    load_image(&through_wide, w(u"imageio_saved_\u00FC_\u56FE.png"));
    ASSERT_EQ(through_wide.width, fixtures::width);
    // The static_cast selects the char* overload, so a null narrow path is refused too.
    EXPECT_FALSE(save_image(image_.get(), static_cast<const char*>(nullptr)));
}

// A char* name that is not UTF-8 cannot be given to the platform as UTF-16 without becoming
// another name (with U+FFFD in place of the bad bytes): it is refused, for saving and loading,
// and the other name -- planted here -- is neither written nor read.
TEST_F(Saving, NamesThatAreNotUtf8AreRefused) {
    const char* const bad_names[] = {
        "imageio_saved_\xFF.png",         // a byte that starts nothing
        "imageio_saved_\xC3.png",         // a sequence cut short
        "imageio_saved_\xC0\xAF.png",     // an overlong form
        "imageio_saved_\xED\xA0\x80.png", // a surrogate
    };
    for (const char* bad : bad_names) {
        EXPECT_FALSE(save_image(image_.get(), bad)) << bad;
#ifndef _WIN32
        // Outside Windows the raw bytes could themselves name a file, so this checks that none
        // appeared under them.
        EXPECT_FALSE(fs::exists(fs::path(bad))) << bad;
#endif
    }
    const std::u16string replaced = u"imageio_saved_\uFFFD.png";
    // The replacement-character name must not exist before it is planted, or the checks below
    // could see a stray file.
    EXPECT_EQ(GetFileAttributesW(w(replaced)), INVALID_FILE_ATTRIBUTES);
    // This is the UTF-8 form of U+FFFD, registered so that teardown removes the planted file.
    written_.push_back("imageio_saved_\xEF\xBF\xBD.png");
    ASSERT_TRUE(save_image(image_.get(), w(replaced)));
    IMAGE loaded;
    // Loading through a bad name must not reach the planted file, so the image stays empty with no
    // bitmap.
    load_image(&loaded, bad_names[0]);
    EXPECT_EQ(loaded.width, 0);
    EXPECT_EQ(loaded.bitmap, nullptr);
    IMAGE through_utf8;
    // The planted file loads under its valid UTF-8 name, so the empty load above comes from the
    // refusal and not from an unreadable file.
    load_image(&through_utf8, "imageio_saved_\xEF\xBF\xBD.png");
    EXPECT_EQ(through_utf8.width, fixtures::width);
}
