// Pictures loaded into the window's surface (load_image with a null image): once a window has
// been opened, also after it was closed. Before any window there is no surface to load into:
// nothing is made, so nothing is left alive unseen until the program ends.
#include <filesystem>
#include <string>

#include "window_test_support.h"

#ifndef _WIN32
#include <layer/live_objects.h>
#endif

namespace {

using namespace window_test;
namespace fs = std::filesystem;

constexpr COLORREF PICTURE_COLOUR = RGB(10, 200, 30);
constexpr int PICTURE_WIDTH = 6;
constexpr int PICTURE_HEIGHT = 4;

// A picture file of one colour, written through the library and removed with the test.
class PictureFile {
public:
    PictureFile() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        path_ = (fs::temp_directory_path() / (std::string("pellux_window_picture_") + info->name() + ".bmp")).u16string();
        IMAGE picture(PICTURE_WIDTH, PICTURE_HEIGHT);
        for (int i = 0; i < PICTURE_WIDTH * PICTURE_HEIGHT; ++i) picture.buffer[i] = swap_red_blue(PICTURE_COLOUR);
        saved_ = save_image(&picture, Pellux::wide(path_.c_str()));
    }
    ~PictureFile() {
        std::error_code ignored;
        fs::remove(fs::path(path_), ignored);
    }
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;
    bool saved() const { return saved_; }
    const WCHAR* path() const { return Pellux::wide(path_.c_str()); }

private:
    std::u16string path_;
    bool saved_ = false;
};

COLORREF surface_pixel(int x, int y) { return swap_red_blue(window().buffer[y * window().width + x] & 0xFFFFFF); }

using WindowPicture = WindowTest;

TEST_F(WindowPicture, BeforeAnyWindowNothingIsLoadedOrMade) {
    PictureFile file;
    ASSERT_TRUE(file.saved());
#ifndef _WIN32
    const auto before = layer::live_gdi_handles();
#endif
    load_image(nullptr, file.path());
    load_image(nullptr, file.path(), 12, 8, true);
    EXPECT_EQ(window().bitmap, nullptr);
    EXPECT_EQ(window().width, 0);
    EXPECT_EQ(window().height, 0);
    EXPECT_EQ(get_pixel_buffer(nullptr), nullptr);
#ifndef _WIN32
    EXPECT_EQ(layer::live_gdi_handles(), before);
#endif
}

TEST_F(WindowPicture, AnOpenedWindowsSurfaceTakesThePictureAndKeepsItAfterClosing) {
    PictureFile file;
    ASSERT_TRUE(file.saved());
    ASSERT_NE(open_window(20, 10, 0), nullptr);
    load_image(nullptr, file.path());
    ASSERT_EQ(window().width, 20);
    EXPECT_EQ(surface_pixel(0, 0), PICTURE_COLOUR);
    EXPECT_EQ(surface_pixel(PICTURE_WIDTH - 1, PICTURE_HEIGHT - 1), PICTURE_COLOUR);
    EXPECT_EQ(surface_pixel(PICTURE_WIDTH, 0), RGB(0, 0, 0));

    close_window();
    load_image(nullptr, file.path(), 0, 0, true);
    EXPECT_EQ(window().width, PICTURE_WIDTH);
    EXPECT_EQ(window().height, PICTURE_HEIGHT);
    EXPECT_EQ(surface_pixel(PICTURE_WIDTH - 1, 0), PICTURE_COLOUR);
}

} // namespace
