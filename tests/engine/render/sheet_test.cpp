/*
 * Feeds good, damaged and forged input to the code that turns sheet files into sprite frames. Text
 * is parsed into a dictionary, its geometry strings into rects and points, and the results become
 * named frames in a shared cache, each tied to a texture. A texture's size comes from the image
 * header, or from a placeholder if the image cannot be used. The rule throughout is that a bad
 * frame is skipped alone while an unreadable file is refused whole. The last tests call the
 * parsers directly and need no engine.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/ImageHeader.h"
#include "render/PropertyList.h"
#include "render/SpriteFrame.h"
#include "render/Texture2D.h"
#include "storage/FileUtils.h"
#include "RenderTest.h"

using namespace engine;

namespace {

// No set-up of its own. The tests start from empty caches and load the sheets they need
// themselves.
struct SheetTest : rendertest::RenderTest {};

TEST_F(SheetTest, FramesKeepRectOffsetRotationAndSourceSize) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("sheet.plist"));

    SpriteFrame* trimmed = cache->getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getRect(), Rect(2, 2, 30, 40));
    EXPECT_EQ(trimmed->getOffset(), Vec2(1, -2));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(34, 46));
    EXPECT_FALSE(trimmed->isRotated());
    ASSERT_NE(trimmed->getTexture(), nullptr);
    EXPECT_FALSE(trimmed->getTexture()->isPlaceholder());
    EXPECT_EQ(trimmed->getTexture()->getContentSize(), Size(128, 64));

    // 20 x 70 upright does not fit a 64-high texture; lying on its side it does.
    SpriteFrame* rotated = cache->getSpriteFrameByName("rotated.png");
    ASSERT_NE(rotated, nullptr);
    EXPECT_TRUE(rotated->isRotated());
    // The rect keeps the upright size although the frame lies on its side. In the texture it spans
    // 70 across from x 40 to 110 and 20 down from y 2 to 22, which fits in 128 x 64. Upright it
    // would end at y 72.
    EXPECT_EQ(rotated->getRect(), Rect(40, 2, 20, 70));
    EXPECT_EQ(rotated->getOriginalSize(), Size(20, 70));
    // Frames of one sheet share one texture object.
    EXPECT_EQ(rotated->getTexture(), trimmed->getTexture());
}

TEST_F(SheetTest, BinaryPropertyListsAreRefused) {
    // The binary reader underneath asserts on damaged object tables; sheets are read in XML form only.
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    EXPECT_FALSE(cache->addSpriteFramesWithFile("sheet_binary.plist"));
    EXPECT_EQ(cache->getSpriteFrameByName("bin.png"), nullptr);
    EXPECT_TRUE(logged("only XML ones are read"));
}

TEST_F(SheetTest, BrokenFramesAreSkippedWithALogLine) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // The sheet loads as a whole although three of its frames are refused. The result tells
    // whether the sheet was usable, not whether it was complete.
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 2u);
    for (const char* name : {"negative.png", "outside.png", "garbled.png"}) {
        EXPECT_EQ(cache->getSpriteFrameByName(name), nullptr) << name;
        // The fragment holds both the frame and its sheet, such as "negative.png" of
        // "sheet.plist", so a line that mentions only the frame is not enough.
        EXPECT_TRUE(logged(std::string("\"") + name + "\" of \"sheet.plist\"")) << name;
    }
}

TEST_F(SheetTest, FormatThreeWithAliasesAndAMissingTexture) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet3.plist"));
    SpriteFrame* walk = cache->getSpriteFrameByName("walk0.png");
    ASSERT_NE(walk, nullptr);
    // The rect is kept just as the sheet gives it, although there is no image to measure it
    // against.
    EXPECT_EQ(walk->getRect(), Rect(300, 200, 50, 60));
    EXPECT_EQ(walk->getOffset(), Vec2(-3, 4));
    EXPECT_EQ(walk->getOriginalSize(), Size(60, 70));
    EXPECT_TRUE(walk->isRotated());
    // The image is absent: the frames keep their sizes on a placeholder.
    EXPECT_TRUE(walk->getTexture()->isPlaceholder());
    EXPECT_EQ(walk->getTexture()->getName(), "absent_sheet3.png");
    // An alias leads to the same frame object and not to a copy, so a change made through one name
    // shows under the other.
    EXPECT_EQ(cache->getSpriteFrameByName("step.png"), walk);
}

TEST_F(SheetTest, ATextureNameOutsideTheAssetsIsNotFollowed) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("escape.plist"));
    SpriteFrame* frame = cache->getSpriteFrameByName("escape0.png");
    ASSERT_NE(frame, nullptr);
    // The texture's name is the sheet's own with png for its ending, not the path that was
    // refused.
    EXPECT_EQ(frame->getTexture()->getName(), "escape.png");
    EXPECT_TRUE(frame->getTexture()->isPlaceholder());
    EXPECT_TRUE(logged("outside the assets"));
}

TEST_F(SheetTest, UnreadableSheetsAreRefusedWhole) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // Each fails in its own way: cut short, not a property list, without frames, not there at all,
    // and an image in place of a sheet.
    for (const char* file : {"truncated.plist", "garbage.plist", "noframes.plist", "absent.plist", "sheet.png"}) {
        EXPECT_FALSE(cache->addSpriteFramesWithFile(file)) << file;
        EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded(file)) << file;
    }
    // No file may leave part of its frames behind, even if the damage comes after some good ones.
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    EXPECT_TRUE(logged("\"truncated.plist\" could not be read"));
}

TEST_F(SheetTest, EveryCutOfAGoodSheetIsReadOrRefusedSafely) {
    std::string whole = FileUtils::getInstance()->getStringFromFile("sheet.plist");
    // With an empty or very short text the loops below would pass without testing anything.
    ASSERT_GT(whole.size(), 500u);
    // Fetched once and handed in, so the rounds below test parsing and frame building and not the
    // texture lookup.
    Texture2D* texture = TextureCache::getInstance()->addImage("sheet.png");
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // Cut 0 is the empty text. Nothing is expected of the result, because a cut may be read or
    // refused. The point is that no length crashes the reader.
    for (size_t cut = 0; cut < whole.size(); cut += 3) {
        ValueMap dictionary;
        if (PropertyList::parse(whole.substr(0, cut), "cut", dictionary))
            cache->addSpriteFramesWithDictionary(dictionary, texture, "cut");
        // Empties the cache after each round, so a frame found later cannot come from an earlier
        // text.
        cache->removeSpriteFrames();
    }
    // Bytes flipped one at a time: whatever survives parsing never yields a broken frame.
    for (size_t at = 0; at < whole.size(); at += 5) {
        std::string damaged = whole;
        // The mask is not zero, so the byte always changes and no round repeats the undamaged
        // text.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
        ValueMap dictionary;
        if (PropertyList::parse(damaged, "damaged", dictionary) &&
            cache->addSpriteFramesWithDictionary(dictionary, texture, "damaged")) {
            for (const char* name : {"trimmed.png", "rotated.png"}) {
                // A damaged frame may rightly be missing, and so may one whose name was hit. Only
                // those that made it into the cache are judged.
                if (!cache->hasSpriteFrame(name)) continue;
                SpriteFrame* frame = cache->getSpriteFrameByName(name);
                EXPECT_TRUE(SpriteFrame::isUsableRect(frame->getRect())) << at;
                // A width that is not a number fails here too, because the comparison is then
                // false.
                EXPECT_GE(frame->getOriginalSize().width, 0) << at;
            }
        }
        cache->removeSpriteFrames();
    }
}

TEST_F(SheetTest, RemovingASheetDropsOnlyItsFrames) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet3.plist"));
    SpriteFrame* kept = cache->getSpriteFrameByName("trimmed.png");
    // Holds the frame past the removal of all frames below. Without it the cache could be the last
    // owner and the pointer would dangle. The release at the end balances it.
    kept->retain();
    cache->removeSpriteFramesFromFile("sheet3.plist");
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("sheet3.plist"));
    EXPECT_EQ(cache->getSpriteFrameByName("walk0.png"), nullptr);
    // The alias goes together with the frame it stands for.
    EXPECT_EQ(cache->getSpriteFrameByName("step.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("trimmed.png"), kept);
    cache->removeSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("sheet.plist"));
    // A frame still in use outlives the cache's reference.
    EXPECT_EQ(kept->getRect(), Rect(2, 2, 30, 40));
    kept->release();
}

TEST_F(SheetTest, TexturesTakeTheirSizeFromTheImageHeader) {
    TextureCache* textures = TextureCache::getInstance();
    Texture2D* tiny = textures->addImage("tiny.png");
    EXPECT_EQ(tiny->getPixelsWide(), 3);
    EXPECT_EQ(tiny->getPixelsHigh(), 5);
    EXPECT_FALSE(tiny->isPlaceholder());
    // A second request for the same name gives the same object, so pointers can be compared.
    EXPECT_EQ(textures->addImage("tiny.png"), tiny);

    // The last of these exists and is readable but is no image, so finding the file is not enough
    // to get a real texture.
    for (const char* name : {"no_such_image.png", "truncated.png", "sheet.plist"}) {
        Texture2D* placeholder = textures->addImage(name);
        ASSERT_NE(placeholder, nullptr) << name;
        EXPECT_TRUE(placeholder->isPlaceholder()) << name;
        EXPECT_EQ(placeholder->getContentSize(), Size(64, 64)) << name;
    }
}

TEST(ImageHeader, ReadsPngAndJpegSizesAndRefusesForgedHeaders) {
    // Eight signature bytes, a chunk length of 13, the chunk name, then width and height as four
    // bytes each, highest first. 0, 0, 1, 0 is 256, and the last four give 200.
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                      0, 0, 1, 0, 0, 0, 0, 200};
    uint32_t w = 0, h = 0;
    ImageHeader::Format format;
    ASSERT_TRUE(ImageHeader::readSize(png.data(), png.size(), w, h, &format));
    EXPECT_EQ(format, ImageHeader::Format::PNG);
    EXPECT_EQ(w, 256u);
    EXPECT_EQ(h, 200u);
    // The size ends with the 24th byte, so every shorter piece has to be refused before its
    // missing bytes are read. The same buffer in full is enough, although the chunk itself is
    // longer.
    for (size_t cut = 0; cut < png.size(); ++cut) EXPECT_FALSE(ImageHeader::readSize(png.data(), cut, w, h));
    std::vector<unsigned char> huge = png;
    // Byte 16 is the highest of the width, which becomes 0x7f000100, over two billion.
    huge[16] = 0x7f;  // width beyond any real texture
    EXPECT_FALSE(ImageHeader::readSize(huge.data(), huge.size(), w, h));

    // SOI, an APP0 segment, then a baseline frame header of 640 x 480.
    std::vector<unsigned char> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xC0, 0, 11, 8, 0x01, 0xE0,
                                       0x02, 0x80, 3, 1, 0x22, 0};
    ASSERT_TRUE(ImageHeader::readSize(jpeg.data(), jpeg.size(), w, h, &format));
    EXPECT_EQ(format, ImageHeader::Format::JPEG);
    // The frame header stores the height first: 0x01E0 is 480 and 0x0280 is 640.
    EXPECT_EQ(w, 640u);
    EXPECT_EQ(h, 480u);
    // The last width byte is at index 16, so 17 bytes are the least that can be read. The bytes
    // after it describe components and are not needed for the size.
    for (size_t cut = 0; cut < 17; ++cut) EXPECT_FALSE(ImageHeader::readSize(jpeg.data(), cut, w, h)) << cut;
    std::vector<unsigned char> loop = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0};  // a zero-length segment
    // A segment's length includes its own two bytes, so 0 is impossible. A reader that stepped on
    // by it would not get past the segment.
    EXPECT_FALSE(ImageHeader::readSize(loop.data(), loop.size(), w, h));
}

TEST(PropertyListStrings, ParseOnlyWellFormedGeometry) {
    Rect r;
    EXPECT_TRUE(PropertyList::parseRect("{{1,2},{30,40}}", r));
    EXPECT_EQ(r, Rect(1, 2, 30, 40));
    // Blanks around braces and numbers are allowed, as are signs and fractions.
    EXPECT_TRUE(PropertyList::parseRect(" {{ -1.5 , 2 }, { 3 , 4 }} ", r));
    EXPECT_EQ(r, Rect(-1.5f, 2, 3, 4));
    // Covers missing parts, a missing comma, an open brace, letters, trailing text and one number
    // too many. "nan" is refused, and so is 1e40, which is beyond the largest float of about
    // 3.4e38.
    for (const char* bad : {"", "{", "{{1,2},{3}}", "{{1,2}{3,4}}", "{{1,2},{3,4}", "{{a,2},{3,4}}",
                            "{{1,2},{3,4}}x", "{{nan,2},{3,4}}", "{{1e40,2},{3,4}}", "{{1,2,3},{4,5}}"}) {
        EXPECT_FALSE(PropertyList::parseRect(bad, r)) << bad;
    }
    Vec2 v;
    EXPECT_TRUE(PropertyList::parseVec2("{3,-4}", v));
    EXPECT_EQ(v, Vec2(3, -4));
    EXPECT_FALSE(PropertyList::parseVec2("{3,}", v));
}

TEST(PropertyListData, DeepNestingAndNonDictionariesAreRefused) {
    // These tests have no fixture, so the log is captured here, before the first parse that should
    // write to it.
    harness::LogCapture logs;
    ValueMap out;
    std::string deep = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>k</key>";
    // Every array is closed again below, so the text is well formed and only its depth can be the
    // reason to refuse it.
    for (int i = 0; i < 100; ++i) deep += "<array>";
    for (int i = 0; i < 100; ++i) deep += "</array>";
    deep += "</dict></plist>";
    EXPECT_FALSE(PropertyList::parse(deep, "deep", out));
    // Well formed as well, but an array at the top cannot fill a map of names to values.
    EXPECT_FALSE(PropertyList::parse("<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>", "array",
                                     out));
    EXPECT_FALSE(PropertyList::parse("", "empty", out));
    // Binary property lists are refused before any reader sees them.
    for (std::string junk : {std::string("bplist00"), std::string("bplist00\xd1\x01\x02", 11),
                             std::string("bplist00") + std::string(40, '\xff'),
                             std::string("bplist00") + std::string(32, '\0')})
        EXPECT_FALSE(PropertyList::parse(junk, "junk", out));
    EXPECT_TRUE(logs.contains("\"deep\" nests too deeply"));
    EXPECT_TRUE(logs.contains("\"array\" does not hold a dictionary"));
    ASSERT_TRUE(PropertyList::parse(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>n</key><integer>-3</integer>"
        "<key>r</key><real>0.25</real><key>b</key><true/></dict></plist>",
        "small", out));
    // Each value keeps its sign and fraction, and the earlier refusals with the same map do not
    // get in the way.
    EXPECT_EQ(out["n"].asInt(), -3);
    EXPECT_FLOAT_EQ(out["r"].asFloat(), 0.25f);
    EXPECT_TRUE(out["b"].asBool());
}

}  // namespace
