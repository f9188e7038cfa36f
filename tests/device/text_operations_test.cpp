// The text operations: what they hand to the platform, what they leave in the target's state,
// and how the font setters build the record they select.
#include "device_fixture.h"

#include <string>

namespace {

// Records the interface calls that the composed operations make, then runs them.
class RecordingDevice : public Pellux::DrawOnImg {
public:
    // Each override appends a tag here before passing the call on, so a test can see which
    // interface calls a composed operation makes, and in what order.
    std::vector<std::string> calls;

    // The tag carries the position, so a test can check that out_text hands the current position,
    // and not some other point, to out_text_at.
    void out_text_at(int x, int y, const WCHAR* text) override {
        calls.push_back("out_text_at " + std::to_string(x) + " " + std::to_string(y));
        DrawOnImg::out_text_at(x, y, text);
    }
    int text_width(const WCHAR* text) override {
        calls.push_back("text_width");
        return DrawOnImg::text_width(text);
    }
    void get_text_style(LOGFONTW* out) override {
        calls.push_back("get_text_style");
        DrawOnImg::get_text_style(out);
    }
    // Logged so the font setters' tests can tell whether a setter reads the current font before
    // selecting a new one.
    void select_text_style(const LOGFONTW* font) override {
        calls.push_back("select_text_style");
        DrawOnImg::select_text_style(font);
    }
};

using Calls = std::vector<std::string>;

// Lets the tests write char16_t literals and pass them where the interface takes WCHAR pointers.
const WCHAR* text(const char16_t* s) { return Pellux::wide(s); }

LOGFONTW unusual_font() {
    // Zero-initialised so every byte past the face name's terminator is zero; the tests compare
    // whole records with memcmp, so stray bytes there would break them.
    LOGFONTW font{};
    // Every field gets a value that a fresh target's font does not have, so a setter that resets a
    // field it should keep shows up in the comparisons.
    font.lfHeight = -13;
    font.lfWidth = 7;
    font.lfEscapement = 900;
    font.lfOrientation = 900;
    font.lfWeight = FW_BOLD;
    font.lfItalic = 1;
    font.lfUnderline = 1;
    font.lfStrikeOut = 1;
    font.lfCharSet = ANSI_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfClipPrecision = CLIP_STROKE_PRECIS;
    font.lfQuality = ANTIALIASED_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    lstrcpynW(font.lfFaceName, text(u"Tahoma"), LF_FACESIZE);
    return font;
}

// Reads the face name up to its terminating null; WCHAR and char16_t are both 16-bit units on this
// platform.
std::u16string face_of(const LOGFONTW& font) { return reinterpret_cast<const char16_t*>(font.lfFaceName); }

// Whether any pixel of the image differs from the colour it was cleared to.
int changed_pixels(IMAGE& image, COLORREF background) {
    // Counts, rather than flags, the changed pixels; the callers test the count for zero or for
    // more than zero.
    int changed = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) changed += GetPixel(image.dc, x, y) != background;
    return changed;
}

class TextOperations : public DeviceTest {
protected:
    // Reads the font record of the target through the interface rather than through the platform's
    // own calls.
    LOGFONTW current() {
        LOGFONTW font{};
        device().get_text_style(&font);
        return font;
    }
    // A second device object; its calls change image in the tests below, so it draws on the same
    // target as device().
    RecordingDevice recorder;
};

TEST_F(TextOperations, AFreshTargetHasTheDefaultFont) {
    const LOGFONTW font = current();
    EXPECT_EQ(font.lfHeight, 16);
    EXPECT_EQ(face_of(font), u"System");
}

TEST_F(TextOperations, OutTextDrawsAtThePositionAndMovesItByTheWidth) {
    recorder.move_to(10, 20);
    recorder.out_text(text(u"Score: 10"));
    // out_text makes exactly two calls: it draws at the current point, then measures the text to
    // advance. With a width of 60, x goes from 10 to 70.
    EXPECT_EQ(recorder.calls, (Calls{"out_text_at 10 20", "text_width"}));
    const int width = device().text_width(text(u"Score: 10"));
    EXPECT_GT(width, 0);
    EXPECT_EQ(image.x, 10 + width);
    EXPECT_EQ(image.y, 20);

    // out_text_at draws at a point it is given and leaves the current position where out_text put
    // it.
    recorder.out_text_at(1, 2, text(u"abc"));
    EXPECT_EQ(image.x, 10 + width);
    EXPECT_EQ(image.y, 20);
}

TEST_F(TextOperations, TextIsDrawnWhereAskedAndNothingElseMoves) {
    IMAGE canvas(120, 40);
    // The canvas starts black, so any non-black pixel is ink; the target is switched back at the
    // end so later checks on image still hold.
    set_target_image(&canvas);
    device().out_text_at(30, 10, text(u"Hello"));
    const SIZE box{device().text_width(text(u"Hello")), device().text_height(text(u"Hello"))};
    ASSERT_GT(box.cx, 0);
    ASSERT_GT(box.cy, 0);
    int inside = 0, outside = 0;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const bool ink = GetPixel(canvas.dc, x, y) != RGB(0, 0, 0);
            const bool in_box = x >= 30 && x < 30 + box.cx && y >= 10 && y < 10 + box.cy;
            (in_box ? inside : outside) += ink;
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(canvas.x, 0);
    set_target_image(&image);
}

TEST_F(TextOperations, MeasuringAnEmptyOrMissingTextGivesZero) {
    EXPECT_EQ(device().text_width(text(u"")), 0);
    EXPECT_EQ(device().text_width(nullptr), 0);
    EXPECT_EQ(device().text_height(nullptr), 0);
    EXPECT_GT(device().text_height(text(u"Ag")), 0);
    // A wider text measures wider; the height does not depend on the characters.
    EXPECT_GT(device().text_width(text(u"WWWW")), device().text_width(text(u"W")));
    EXPECT_EQ(device().text_height(text(u"WWWW")), device().text_height(text(u".")));
}

TEST_F(TextOperations, SelectingAFontDeletesTheOneItReplaces) {
    HGDIOBJ before = GetCurrentObject(dc(), OBJ_FONT);
    const LOGFONTW wanted = unusual_font();
    device().select_text_style(&wanted);
    HGDIOBJ after = GetCurrentObject(dc(), OBJ_FONT);
    EXPECT_NE(after, before);
    // A type of zero means the replaced font handle is no longer a valid object, that is, it was
    // deleted.
    EXPECT_EQ(GetObjectType(before), 0u);
    const LOGFONTW got = current();
    EXPECT_EQ(std::memcmp(&got, &wanted, sizeof got), 0);

    // A null record changes nothing: the font just selected stays current.
    device().select_text_style(nullptr);
    EXPECT_EQ(GetCurrentObject(dc(), OBJ_FONT), after);
}

TEST_F(TextOperations, SetTextStyleChangesOnlyHeightWidthAndAGivenFace) {
    const LOGFONTW start = unusual_font();
    device().select_text_style(&start);
    // set_text_style reads the current record, changes height, width and, when it is given, the
    // face, and selects the result; the log shows that order.
    recorder.set_text_style(24, 0, nullptr);
    EXPECT_EQ(recorder.calls, (Calls{"get_text_style", "select_text_style"}));
    LOGFONTW expected = start;
    expected.lfHeight = 24;
    expected.lfWidth = 0;
    LOGFONTW got = current();
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0);

    device().set_text_style(-8, 3, text(u"Courier New"));
    expected.lfHeight = -8;
    expected.lfWidth = 3;
    lstrcpynW(expected.lfFaceName, text(u"Courier New"), LF_FACESIZE);
    got = current();
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0);
}

TEST_F(TextOperations, SetTextStyleExtKeepsCharsetPrecisionsQualityAndPitch) {
    const LOGFONTW start = unusual_font();
    device().select_text_style(&start);
    // The null face keeps Tahoma; of the fields not passed, the charset, the precisions, the
    // quality and the pitch come from the current font.
    device().set_text_style_ext(20, 5, nullptr, 450, 300, FW_LIGHT, 0, 0, 0);
    const LOGFONTW got = current();
    EXPECT_EQ(got.lfHeight, 20);
    EXPECT_EQ(got.lfWidth, 5);
    EXPECT_EQ(got.lfEscapement, 450);
    EXPECT_EQ(got.lfOrientation, 300);
    EXPECT_EQ(got.lfWeight, FW_LIGHT);
    EXPECT_EQ(got.lfItalic | got.lfUnderline | got.lfStrikeOut, 0);
    EXPECT_EQ(got.lfCharSet, start.lfCharSet);
    EXPECT_EQ(got.lfOutPrecision, start.lfOutPrecision);
    EXPECT_EQ(got.lfClipPrecision, start.lfClipPrecision);
    EXPECT_EQ(got.lfQuality, start.lfQuality);
    EXPECT_EQ(got.lfPitchAndFamily, start.lfPitchAndFamily);
    EXPECT_EQ(face_of(got), u"Tahoma");
}

TEST_F(TextOperations, SetTextStyleFullTakesEveryFieldAndANullFaceLeavesTheNameEmpty) {
    const LOGFONTW start = unusual_font();
    device().select_text_style(&start);
    // set_text_style_full builds its record from its arguments alone, so a null face gives an
    // empty name rather than the current one.
    recorder.set_text_style_full(30, 2, nullptr, 10, 20, FW_THIN, 1, 0, 1, SYMBOL_CHARSET, OUT_DEVICE_PRECIS, CLIP_LH_ANGLES,
                                 DRAFT_QUALITY, FIXED_PITCH | FF_MODERN);
    EXPECT_EQ(recorder.calls, (Calls{"select_text_style"}));  // nothing read from the current font
    const LOGFONTW got = current();
    EXPECT_EQ(got.lfHeight, 30);
    EXPECT_EQ(got.lfWidth, 2);
    EXPECT_EQ(got.lfEscapement, 10);
    EXPECT_EQ(got.lfOrientation, 20);
    EXPECT_EQ(got.lfWeight, FW_THIN);
    EXPECT_EQ(got.lfItalic, 1);
    EXPECT_EQ(got.lfUnderline, 0);
    EXPECT_EQ(got.lfStrikeOut, 1);
    EXPECT_EQ(got.lfCharSet, SYMBOL_CHARSET);
    EXPECT_EQ(got.lfOutPrecision, OUT_DEVICE_PRECIS);
    EXPECT_EQ(got.lfClipPrecision, CLIP_LH_ANGLES);
    EXPECT_EQ(got.lfQuality, DRAFT_QUALITY);
    EXPECT_EQ(got.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
    EXPECT_EQ(face_of(got), u"");
}

// LF_FACESIZE holds 32 units including the terminator, so a forty-character name keeps its first
// 31: A to Z, then abcde.
TEST_F(TextOperations, FaceNamesAreCutToThirtyOneCharacters) {
    const char16_t* forty = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    device().set_text_style(12, 0, text(forty));
    EXPECT_EQ(face_of(current()), std::u16string(forty).substr(0, 31));
    device().set_text_style_full(12, 0, text(forty), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(face_of(current()), std::u16string(forty).substr(0, 31));
}

TEST_F(TextOperations, CalcRectMeasuresWithoutDrawing) {
    IMAGE canvas(100, 60);
    set_target_image(&canvas);
    RECT rect{5, 5, 95, 55};
    // With DT_CALCRECT the rectangle keeps its top-left corner and is shrunk or grown to fit the
    // single line, and the return is the text's height; nothing is painted.
    const int height = device().draw_text_in_rect(text(u"Hello world"), &rect, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_GT(height, 0);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.top, 5);
    EXPECT_EQ(rect.right - rect.left, device().text_width(text(u"Hello world")));
    EXPECT_EQ(rect.bottom - rect.top, height);
    EXPECT_EQ(changed_pixels(canvas, RGB(0, 0, 0)), 0);

    RECT box{5, 5, 95, 55};
    // Drawing the same text without DT_CALCRECT returns the same height, and this time it paints.
    EXPECT_EQ(device().draw_text_in_rect(text(u"Hello world"), &box, DT_SINGLELINE), height);
    EXPECT_GT(changed_pixels(canvas, RGB(0, 0, 0)), 0);
    // A missing text or a missing rectangle gives 0 and draws nothing.
    EXPECT_EQ(device().draw_text_in_rect(nullptr, &box, 0), 0);
    EXPECT_EQ(device().draw_text_in_rect(text(u"x"), nullptr, 0), 0);
    set_target_image(&image);
}

} // namespace

namespace {

// The free functions in UTF-8 measure and draw what their UTF-16 forms do.
TEST_F(TextOperations, Utf8FormsMatchTheUtf16Ones) {
    // The UTF-8 free functions must measure the same as the UTF-16 forms; the escaped bytes are
    // paired with the same characters given as UTF-16 escapes.
    EXPECT_GT(text_width("Score: 10"), 0);
    EXPECT_EQ(text_width("Score: 10"), text_width(text(u"Score: 10")));
    EXPECT_EQ(text_height("\xE4\xB8\xAD"), text_height(text(u"\u4E2D")));
    EXPECT_EQ(text_width("\xE4\xB8\xAD\xE6\x96\x87"), text_width(text(u"\u4E2D\u6587")));

    set_text_style(24, 0, "Liberation Sans");
    EXPECT_EQ(face_of(current()), u"Liberation Sans");
    // A null face keeps the face already selected and changes only the height and the width.
    set_text_style(20, 0, nullptr);
    EXPECT_EQ(face_of(current()), u"Liberation Sans");
    EXPECT_EQ(current().lfHeight, 20);

    move_to(2, 3);
    // The free out_text advances the current point just as the member form does, by the width of
    // the text it draws.
    out_text("ab");
    EXPECT_EQ(get_x(), 2 + text_width("ab"));
}

} // namespace
