// Copying the line and fill style records.
#include <gtest/gtest.h>

#include <functional>

#include <pellux/image.h>
#include "image_helpers.h"

namespace {

TEST(LineStyleCopy, UserPatternIsCopiedDeeply) {
    LINESTYLE source;
    source.style = 7;
    source.thickness = 2;
    const DWORD lengths[] = {1, 2, 3, 4};
    source.copy_pattern(lengths, 4);
    LINESTYLE copy;
    copy = source;
    ASSERT_NE(copy.user_pattern, nullptr);
    EXPECT_NE(copy.user_pattern, source.user_pattern);
    EXPECT_EQ(copy.user_pattern_count, 4u);
    EXPECT_EQ(copy.thickness, 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(copy.user_pattern[i], static_cast<DWORD>(i + 1));
    source.drop_pattern();
    EXPECT_EQ(copy.user_pattern[3], 4u);  // still its own
}

TEST(LineStyleCopy, PatternOfNonUserKindIsNotCopied) {
    LINESTYLE source;
    source.style = 1;  // dashes, not user-defined
    const DWORD lengths[] = {5, 6};
    source.copy_pattern(lengths, 2);
    LINESTYLE copy;
    const DWORD one[] = {1};
    copy.copy_pattern(one, 1);
    copy.user_pattern_count = 9;
    copy = source;
    EXPECT_EQ(copy.style, 1);
    EXPECT_EQ(copy.user_pattern, nullptr);
    EXPECT_EQ(copy.user_pattern_count, 9u);  // keeps its own count
}

TEST(LineStyleCopy, SelfAssignmentKeepsPattern) {
    LINESTYLE style;
    style.style = 7;
    const DWORD three[] = {3};
    style.copy_pattern(three, 1);
    LINESTYLE& same = style;
    style = same;
    ASSERT_NE(style.user_pattern, nullptr);
    EXPECT_EQ(style.user_pattern[0], 3u);
}

TEST(FillStyleCopy, PatternImageIsCopiedDeeply) {
    FILLSTYLE source;
    source.style = 3;
    source.hatch = 2;
    IMAGE picture(3, 2);
    fill_pattern(picture);
    source.copy_pattern(picture);
    const auto pixels = pixels_of(*source.pattern_image);
    {
        FILLSTYLE copy;
        copy = source;
        ASSERT_NE(copy.pattern_image, nullptr);
        EXPECT_NE(copy.pattern_image, source.pattern_image);
        EXPECT_EQ(copy.pattern_image->get_width(), 3);
        EXPECT_EQ(copy.pattern_image->get_height(), 2);
        EXPECT_EQ(pixels_of(*copy.pattern_image), pixels);
        EXPECT_EQ(copy.hatch, 2);
    }
    // Destroying the copy left the source's image intact.
    EXPECT_EQ(pixels_of(*source.pattern_image), pixels);
}

TEST(FillStyleCopy, NonPatternStyleDropsDestinationImage) {
    FILLSTYLE source;
    source.style = 0;
    source.copy_pattern(IMAGE(2, 2));  // present, but the style does not use it
    FILLSTYLE copy;
    copy.style = 3;
    copy.copy_pattern(IMAGE(2, 2));
    copy = source;
    EXPECT_EQ(copy.style, 0);
    EXPECT_EQ(copy.pattern_image, nullptr);
}

TEST(FillStyleCopy, ExistingDestinationImageIsReused) {
    FILLSTYLE source;
    source.style = 5;
    IMAGE picture(4, 1);
    fill_pattern(picture);
    source.copy_pattern(picture);
    FILLSTYLE copy;
    copy.style = 3;
    copy.copy_pattern(IMAGE(1, 1));
    IMAGE* own = copy.pattern_image;
    copy = source;
    EXPECT_EQ(copy.pattern_image, own);
    EXPECT_EQ(pixels_of(*own), pixels_of(*source.pattern_image));
}

// A program may store its own dash array in a record (the field is public): the record reads it
// where it is used and never frees it. The array lives on the stack, where a free is fatal.
TEST(ProgramPointerInRecord, LineStyleNeverFreesTheProgramsArray) {
    DWORD lengths[] = {5, 1, 2};
    const DWORD nine[] = {9, 9};
    const struct {
        const char* name;
        std::function<void(LINESTYLE&)> act;
        bool copied;  // the record then holds its own copy of the program's lengths
    } cases[] = {
        {"record destroyed", [](LINESTYLE&) {}, false},
        {"pattern dropped", [](LINESTYLE& r) { r.drop_pattern(); }, false},
        {"plain style assigned", [](LINESTYLE& r) { r = LINESTYLE(); }, false},
        {"user style assigned",
         [&](LINESTYLE& r) {
             LINESTYLE given;
             given.style = 7;
             given.copy_pattern(nine, 2);
             r = given;
         },
         false},
        {"copied into another record",
         [](LINESTYLE& r) {
             LINESTYLE copy;
             copy = r;
             EXPECT_NE(copy.user_pattern, r.user_pattern);
             EXPECT_EQ(copy.user_pattern[2], 2u);
         },
         false},
        {"its own array copied again", [](LINESTYLE& r) { r.copy_pattern(r.user_pattern, r.user_pattern_count); }, true},
    };
    for (bool had_own : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (had_own ? ", after an array of its own" : ""));
            {
                LINESTYLE record;
                if (had_own) record.copy_pattern(nine, 2);  // freed by the record
                record.style = 7;
                record.user_pattern = lengths;
                record.user_pattern_count = 3;
                c.act(record);
                if (c.copied) {
                    ASSERT_NE(record.user_pattern, nullptr);
                    EXPECT_NE(record.user_pattern, lengths);
                    EXPECT_EQ(record.user_pattern[0], 5u);
                }
            }
            EXPECT_EQ(lengths[0], 5u);
            EXPECT_EQ(lengths[2], 2u);
        }
    }
}

// One record's array stored in another: each record frees only its own, and a copy back reads
// the array before the old one goes.
TEST(ProgramPointerInRecord, LineStyleArrayOfAnotherRecord) {
    const DWORD lengths[] = {4, 3, 2, 1};
    LINESTYLE owner;
    owner.style = 7;
    owner.copy_pattern(lengths, 4);
    {
        LINESTYLE borrower;
        borrower.style = 7;
        borrower.user_pattern = owner.user_pattern;
        borrower.user_pattern_count = 4;
        owner = borrower;  // the source is the destination's own array
        ASSERT_NE(owner.user_pattern, nullptr);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(owner.user_pattern[i], lengths[i]) << i;
        borrower.user_pattern = owner.user_pattern;
    }
    // The borrower's end freed nothing of the owner's.
    EXPECT_EQ(owner.user_pattern[3], 1u);
}

// Nothing to copy drops the record's pattern, as assignment from a record without one does.
TEST(LineStyleCopy, CopyPatternWithoutLengthsDropsThePattern) {
    const DWORD lengths[] = {2, 3};
    const struct { const DWORD* pattern; DWORD count; } cases[] = {{nullptr, 3}, {lengths, 0}, {nullptr, 0}};
    for (auto c : cases) {
        LINESTYLE record;
        record.copy_pattern(lengths, 2);
        record.copy_pattern(c.pattern, c.count);
        EXPECT_EQ(record.user_pattern, nullptr) << c.count;
        EXPECT_EQ(record.user_pattern_count, 2u) << c.count;
    }
}

// The same for a fill style given the program's own image: never deleted, never drawn on.
TEST(ProgramPointerInRecord, FillStyleNeverDeletesOrChangesTheProgramsImage) {
    IMAGE picture(3, 2);
    fill_pattern(picture, 0x0F0E0D);
    const auto pixels = pixels_of(picture);
    IMAGE other(5, 4);
    fill_pattern(other, 0x102030);
    const struct {
        const char* name;
        std::function<void(FILLSTYLE&)> act;
        bool copied;  // the record then holds its own copy of another image
    } cases[] = {
        {"record destroyed", [](FILLSTYLE&) {}, false},
        {"pattern dropped", [](FILLSTYLE& r) { r.drop_pattern(); }, false},
        {"plain style assigned", [](FILLSTYLE& r) { r = FILLSTYLE(); }, false},
        {"pattern style assigned",
         [&](FILLSTYLE& r) {
             FILLSTYLE given;
             given.style = FILL_DIB_PATTERN;
             given.copy_pattern(other);
             r = given;
             EXPECT_EQ(pixels_of(*r.pattern_image), pixels_of(other));
         },
         true},
        {"copied into another record",
         [&](FILLSTYLE& r) {
             FILLSTYLE copy;
             copy = r;
             ASSERT_NE(copy.pattern_image, nullptr);
             EXPECT_NE(copy.pattern_image, &picture);
             EXPECT_EQ(pixels_of(*copy.pattern_image), pixels);
         },
         false},
    };
    for (bool had_own : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (had_own ? ", after an image of its own" : ""));
            {
                FILLSTYLE record;
                if (had_own) record.copy_pattern(other);  // deleted by the record
                record.style = FILL_PATTERN;
                record.pattern_image = &picture;
                c.act(record);
                if (c.copied) {
                    EXPECT_NE(record.pattern_image, &picture);
                }
            }
            EXPECT_EQ(picture.get_width(), 3);
            EXPECT_EQ(pixels_of(picture), pixels);
        }
    }
}

} // namespace
