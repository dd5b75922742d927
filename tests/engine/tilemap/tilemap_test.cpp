/*
 * Loads TMX fixture maps and short XML strings through TMXTiledMap and checks what the map, its
 * layers, tile sets and object groups report afterwards. A layer keeps a grid of gids, which can
 * be read and changed without making nodes; sprites come into being cell by cell through getTileAt
 * and then follow later changes to the grid. Input the loader refuses gives a null map and a log
 * line, so several tests pair a null check with a captured log. Each test sets up a Harness before
 * it touches a map. Grid coordinates count rows from the top, while node positions and object
 * rectangles have y growing upwards, and many of the expected numbers come from that conversion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Harness.h"
#include "support/LogCapture.h"
#include "render/Sprite.h"
#include "tilemap/TMXMapInfo.h"
#include "tilemap/TMXTiledMap.h"

using namespace engine;

namespace {

// Fixture names are relative to the tilemap folder. The result is null when the map is refused, so
// callers assert on it before use; none of them releases it.
TMXTiledMap* load(const std::string& name) { return TMXTiledMap::create("tilemap/" + name); }

// The expected "soil" grid, 4 wide and 3 high, row by row from the top, so cell (x, y) is at y * 4
// + x. Flip flags are left out: cell (1, 1) is plain 6 here although the file flips it. 0 is an
// empty cell, and 102 at index 10, cell (2, 2), belongs to the external tile set whose first gid
// is 101.
const uint32_t kSoil[] = {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 102, 1};

}  // namespace

// The parameter is the part of the fixture name that differs, so "csv" loads map_csv.tmx.
class TileMapEncoding : public ::testing::TestWithParam<const char*> {};

// The expectations are the same for all the encodings: however the tile data is stored, the loaded
// map must not differ.
TEST_P(TileMapEncoding, ReadsLayersTilesetsAndFlags) {
    harness::Harness h;
    TMXTiledMap* map = load(std::string("map_") + GetParam() + ".tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), Size(4, 3));
    EXPECT_EQ(map->getTileSize(), Size(50, 50));
    EXPECT_EQ(map->getContentSize(), Size(200, 150));

    TMXLayer* soil = map->getLayer("soil");
    ASSERT_NE(soil, nullptr);
    EXPECT_EQ(soil->getLayerSize(), Size(4, 3));
    EXPECT_EQ(soil->getMapTileSize(), Size(50, 50));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(soil->getTileGIDAt(Vec2(x, y)), kSoil[y * 4 + x]) << x << "," << y;
        }
    }
    // Starts at a value no check expects, so a call that left the argument untouched would show.
    uint32_t flags = 123;
    EXPECT_EQ(soil->getTileGIDAt(Vec2(1, 1), &flags), 6u);
    EXPECT_EQ(flags, TMXMapInfo::kFlippedHorizontally);
    EXPECT_EQ(soil->getTileGIDAt(Vec2(2, 1), &flags), 7u);
    EXPECT_EQ(flags, TMXMapInfo::kFlippedVertically | TMXMapInfo::kFlippedDiagonally);
    // An unflipped tile must write 0, not leave the two flags of the previous call in place.
    EXPECT_EQ(soil->getTileGIDAt(Vec2(0, 0), &flags), 1u);
    EXPECT_EQ(flags, 0u);

    TMXLayer* deco = map->getLayer("deco");
    ASSERT_NE(deco, nullptr);
    EXPECT_FALSE(deco->isVisible());
    EXPECT_EQ(deco->getOpacity(), 128);
    EXPECT_EQ(deco->getProperty("blocking").asString(), "yes");
    EXPECT_TRUE(deco->getProperty("missing").isNull());
    EXPECT_EQ(deco->getTileGIDAt(Vec2(2, 1)), 3u);
    EXPECT_GT(deco->getLocalZOrder(), soil->getLocalZOrder());
    EXPECT_EQ(map->getLayer("nope"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(AllEncodings, TileMapEncoding,
                         ::testing::Values("csv", "base64", "zlib", "gzip", "xml"));

TEST(TileMap, PropertiesOfMapTilesAndTilesets) {
    harness::Harness h;
    TMXTiledMap* map = load("map_csv.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getProperty("title").asString(), "Meadow");
    EXPECT_TRUE(map->getProperty("hard").asBool());
    EXPECT_TRUE(map->getProperty("none").isNull());
    // Counted after the lookup of "none", so asking for a missing property must not add an entry.
    EXPECT_EQ(map->getProperties().size(), 2u);

    Value rock = map->getPropertiesForGID(3);
    ASSERT_EQ(rock.getType(), Value::Type::MAP);
    EXPECT_EQ(rock.asValueMap().at("kind").asString(), "rock");
    EXPECT_EQ(rock.asValueMap().at("cost").asInt(), 4);
    // A tile without properties gives a null Value, not an empty map; callers have to test for
    // that before asValueMap().
    EXPECT_TRUE(map->getPropertiesForGID(2).isNull());
    // Flags do not hide a tile's properties; the external set's tiles have theirs.
    EXPECT_FALSE(map->getPropertiesForGID(3 | TMXMapInfo::kFlippedHorizontally).isNull());
    Value tree = map->getPropertiesForGID(102);
    ASSERT_EQ(tree.getType(), Value::Type::MAP);
    EXPECT_TRUE(tree.asValueMap().at("tree").asBool());
    EXPECT_TRUE(map->getPropertiesForGID(5000).isNull());

    ASSERT_EQ(map->getTilesets().size(), 2u);
    const TMXTilesetInfo& ground = *map->getTilesets()[0];
    EXPECT_EQ(ground.firstGid, 1u);
    EXPECT_EQ(ground.tileCount, 8u);
    EXPECT_NE(ground.sourceImage.find("tilemap/ground.png"), std::string::npos);
    // With margin 1, spacing 2 and 50 pixel tiles, four columns end at 1 + 4 * 50 + 3 * 2 = 207
    // and two rows at 103, which gives the 8 tiles above. Gid 6 is index 5 in the set: column 5 %
    // 4 = 1, row 5 / 4 = 1.
    EXPECT_EQ(ground.imageSize, Size(210, 105));
    // Margin 1, spacing 2: tile 6 (second row, second column) starts at (1 + 52, 1 + 52).
    Rect r = ground.getRectForGID(6);
    EXPECT_EQ(r.origin, Vec2(53, 53));
    EXPECT_EQ(r.size, Size(50, 50));
    const TMXTilesetInfo& extra = *map->getTilesets()[1];
    EXPECT_EQ(extra.name, "extra");
    EXPECT_EQ(extra.firstGid, 101u);
    EXPECT_NE(extra.sourceImage.find("tilemap/extra.png"), std::string::npos);
    // The layer points at the map's own tile set object, and reports the first set even though one
    // of its cells uses the second.
    EXPECT_EQ(map->getLayer("soil")->getTileSet(), map->getTilesets()[0].get());
}

TEST(TileMap, ObjectGroupsUseTheNodeSpaceWithYUp) {
    harness::Harness h;
    TMXTiledMap* map = load("map_zlib.tmx");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getObjectGroups().size(), 1u);
    TMXObjectGroup* group = map->getObjectGroup("Object");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(map->getObjectGroup("Other"), nullptr);
    EXPECT_EQ(group->getProperty("team").asString(), "blue");
    ASSERT_EQ(group->getObjects().size(), 2u);

    ValueMap spawn = group->getObject("spawn");
    EXPECT_EQ(spawn.at("type").asString(), "start");
    EXPECT_FLOAT_EQ(spawn.at("x").asFloat(), 50);
    // File y 25 from the top, 50 high, on a 150 pixel high map: bottom edge at 150 - 25 - 50.
    EXPECT_FLOAT_EQ(spawn.at("y").asFloat(), 75);
    EXPECT_FLOAT_EQ(spawn.at("width").asFloat(), 100);
    EXPECT_FLOAT_EQ(spawn.at("height").asFloat(), 50);
    EXPECT_EQ(spawn.at("wave").asInt(), 3);
    // A tile object's file y is already its bottom edge.
    ValueMap flag = group->getObject("flag");
    // The result 0 stands for a file y of 150, the map's height; the object's own height is not
    // subtracted as it is for "spawn".
    EXPECT_FLOAT_EQ(flag.at("y").asFloat(), 0);
    EXPECT_EQ(flag.at("gid").asInt(), 2);
    // An unknown name gives an empty map, unlike getObjectGroup, which gives null.
    EXPECT_TRUE(group->getObject("missing").empty());
}

TEST(TileMap, SetAndRemoveTilesKeepFlagsApartAndStayInsideTheGrid) {
    harness::Harness h;
    harness::LogCapture logs;
    TMXTiledMap* map = load("map_base64.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* deco = map->getLayer("deco");
    deco->setTileGID(4, Vec2(3, 2));
    EXPECT_EQ(deco->getTileGIDAt(Vec2(3, 2)), 4u);
    // Flags can come inside the gid, as here, or as the third argument, as in the next call. Both
    // ways must read back as a bare gid with its flags separate.
    deco->setTileGID(5 | TMXMapInfo::kFlippedVertically, Vec2(0, 0));
    uint32_t flags = 0;
    EXPECT_EQ(deco->getTileGIDAt(Vec2(0, 0), &flags), 5u);
    EXPECT_EQ(flags, TMXMapInfo::kFlippedVertically);
    deco->setTileGID(6, Vec2(0, 1), TMXMapInfo::kFlippedHorizontally);
    EXPECT_EQ(deco->getTileGIDAt(Vec2(0, 1), &flags), 6u);
    EXPECT_EQ(flags, TMXMapInfo::kFlippedHorizontally);
    deco->removeTileAt(Vec2(3, 2));
    EXPECT_EQ(deco->getTileGIDAt(Vec2(3, 2)), 0u);
    // Gids without a tile set (the game's obstacle ids) are kept in the grid.
    deco->setTileGID(48, Vec2(1, 1));
    EXPECT_EQ(deco->getTileGIDAt(Vec2(1, 1)), 48u);
    EXPECT_TRUE(logs.contains("gid 48"));

    std::vector<uint32_t> before = deco->getTiles();
    // (4, 0) and (0, 3) are one step past the last column and row. -0.5 is there because a plain
    // cast to int would turn it into row 0 and hit a real cell, so the range has to be checked on
    // the float.
    const Vec2 outside[] = {{-1, 0}, {0, -0.5f}, {4, 0}, {0, 3}, {100, 100}, {-1000, 5}};
    for (const Vec2& c : outside) {
        size_t lines = logs.lines().size();
        EXPECT_EQ(deco->getTileGIDAt(c), 0u);
        deco->setTileGID(7, c);
        deco->removeTileAt(c);
        // The read, the write and the removal must each log one line, hence 3 more per coordinate.
        EXPECT_EQ(logs.lines().size(), lines + 3) << c.x << "," << c.y;
    }
    EXPECT_TRUE(logs.contains("outside the 4 x 3 layer"));
    EXPECT_EQ(deco->getTiles(), before);
    // Tile (x, y) counts rows from the top; the node's y grows upwards.
    EXPECT_EQ(deco->getPositionAt(Vec2(0, 0)), Vec2(0, 100));
    // y is (rows - 1 - y) * 50: the top row gives (3 - 1 - 0) * 50 = 100, the bottom row (3 - 1 -
    // 2) * 50 = 0. The position is the cell's lower left corner.
    EXPECT_EQ(deco->getPositionAt(Vec2(3, 2)), Vec2(150, 0));
}

// Loading treats an uncovered gid differently from setTileGID: the cell becomes 0, where
// setTileGID keeps the number.
TEST(TileMap, GidsBeyondTheTilesetsReadAsEmpty) {
    harness::Harness h;
    harness::LogCapture logs;
    TMXTiledMap* map = load("gids_beyond.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* soil = map->getLayer("soil");
    const uint32_t expected[] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(soil->getTileGIDAt(Vec2(i % 4, i / 4)), expected[i]) << i;
    // Bad gids are summed up in one message with a count and the first of them. Ten cells read as
    // 0 but only five are counted, so a 0 alone does not tell an empty cell from a rejected gid.
    EXPECT_TRUE(logs.contains("5 tiles with gids no tile set covers (first 9)"));
}

// One broken fixture and a piece of the text its refusal must log; the reason is matched as a
// substring, so the wording around it may change.
struct Refusal {
    const char* file;
    const char* reason;
};

class TileMapRefusal : public ::testing::TestWithParam<Refusal> {};

// File name and reason are looked for separately, so both must be logged but the order between
// them is free.
TEST_P(TileMapRefusal, IsNullWithAClearLogLine) {
    harness::Harness h;
    harness::LogCapture logs;
    const Refusal& c = GetParam();
    EXPECT_EQ(load(c.file), nullptr);
    EXPECT_TRUE(logs.contains(std::string("tilemap/") + c.file)) << c.file;
    EXPECT_TRUE(logs.contains(c.reason)) << c.file << " lacks: " << c.reason;
}

// The counts 11 and 13 lie on either side of the 12 that a 4 x 3 layer needs. 1001 x 1 is a small
// map by area, so it shows that the limit holds for each side.
INSTANTIATE_TEST_SUITE_P(
    BrokenFiles, TileMapRefusal,
    ::testing::Values(Refusal{"missing.tmx", "file not found"},
                      Refusal{"bad_count.tmx", "has 11 tiles, its size 4 x 3 needs 12"},
                      Refusal{"bad_count_base64.tmx", "has 13 tiles"},
                      Refusal{"bad_huge.tmx", "map size 1001 x 1 tiles is outside 1..1000"},
                      Refusal{"bad_zero.tmx", "map size 0 x 3"},
                      Refusal{"bad_negative.tmx", "map size 4 x -3"},
                      Refusal{"bad_layer_size.tmx", "size is outside 1..1000 tiles"},
                      Refusal{"bad_malformed.tmx", "malformed XML"},
                      Refusal{"bad_encoding.tmx", "unknown encoding \"hex\""},
                      Refusal{"bad_compression.tmx", "unknown compression \"zstd\""},
                      Refusal{"bad_base64_truncated.tmx", "truncated"},
                      Refusal{"bad_base64_chars.tmx", "invalid base64 character"},
                      Refusal{"bad_zlib_truncated.tmx", "zlib: truncated compressed data"},
                      Refusal{"bad_zlib_garbage.tmx", "zlib: corrupt compressed data"},
                      Refusal{"bad_csv.tmx", "bad CSV"},
                      Refusal{"bad_orientation.tmx", "orientation \"isometric\""},
                      Refusal{"bad_infinite.tmx", "infinite maps"},
                      Refusal{"bad_tilesize.tmx", "tile size"},
                      Refusal{"bad_tsx_missing.tmx", "external tile set \"nowhere.tsx\" not found"}));

TEST(TileMap, MapTextWithExtraCompressedDataIsRefused) {
    harness::Harness h;
    harness::LogCapture logs;
    // zlib stream of 8 zero bytes for a 1 x 1 layer (4 bytes expected).
    const char* xml =
        "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">"
        "<layer name=\"a\" width=\"1\" height=\"1\"><data encoding=\"base64\" compression=\"zlib\">"
        "eJxjYIAAAAAIAAE=</data></layer></map>";
    // A 1 x 1 layer needs 4 bytes and the stream unpacks to 8, so the surplus must refuse the map
    // and not be dropped quietly.
    EXPECT_EQ(TMXTiledMap::createWithXML(xml, ""), nullptr);
    EXPECT_TRUE(logs.contains("more than the layer's tiles"));
    // A map element without any attributes, empty text and a wrong root element must all end in
    // null, not in an empty map.
    EXPECT_EQ(TMXTiledMap::createWithXML("<map/>", ""), nullptr);
    EXPECT_EQ(TMXTiledMap::createWithXML("", ""), nullptr);
    EXPECT_EQ(TMXTiledMap::createWithXML("<notamap/>", ""), nullptr);
}

TEST(TileMap, IntPropertiesAreWholeNumbersInRangeOrStayText) {
    harness::Harness h;
    const char* xml =
        "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"><properties>"
        "<property name=\"waves\" type=\"int\" value=\"-12\"/>"
        "<property name=\"huge\" type=\"int\" value=\"99999999999\"/>"
        "<property name=\"mixed\" type=\"int\" value=\"12abc\"/>"
        "</properties><layer name=\"a\" width=\"1\" height=\"1\"><data encoding=\"csv\">0</data></layer></map>";
    TMXTiledMap* map = TMXTiledMap::createWithXML(xml, "");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getProperty("waves").getType(), Value::Type::INTEGER);
    // "99999999999" does not fit a 32-bit int, and "12abc" only starts with a number; a parser
    // that stopped at the first bad character would make it 12.
    EXPECT_EQ(map->getProperty("waves").asInt(), -12);
    // Not cut down to some other int: the text is kept as it stands.
    EXPECT_EQ(map->getProperty("huge").getType(), Value::Type::STRING);
    EXPECT_EQ(map->getProperty("huge").asString(), "99999999999");
    EXPECT_EQ(map->getProperty("mixed").getType(), Value::Type::STRING);
}

TEST(TileMap, HundredByHundredMapLoadsWithoutMakingTileNodes) {
    harness::Harness h;
    TMXTiledMap* map = load("big.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), Size(100, 100));
    TMXLayer* stage = map->getLayer("stage");
    TMXLayer* cover = map->getLayer("stage_cover");
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(stage->getTiles(), cover->getTiles());
    // The last cell is index 99 * 100 + 99 = 9999, and 9999 % 8 + 1 = 8: the fixture's gids run
    // from 1 to 8 over and over.
    EXPECT_EQ(stage->getTileGIDAt(Vec2(99, 99)), static_cast<uint32_t>((9999 % 8) + 1));
    // Checked after the grid has been read, so neither loading nor getTileGIDAt may create
    // children. The map's own two children are its layers.
    EXPECT_EQ(stage->getChildrenCount(), 0);
    EXPECT_EQ(map->getChildrenCount(), 2);
}

TEST(TileMap, ADetachedLayerKeepsWorking) {
    harness::Harness h;
    TMXTiledMap* map = load("map_csv.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* soil = map->getLayer("soil");
    // Removal drops the parent's reference, so the test holds one of its own until the new parent
    // has taken the layer. Releasing before addChild could destroy it.
    soil->retain();
    soil->removeFromParentAndCleanup(false);
    EXPECT_EQ(map->getLayer("soil"), nullptr);
    Node* other = Node::create();
    other->addChild(soil, 1);
    soil->release();
    // Reading and writing must go on without the map as parent, so a layer cannot rely on
    // getParent() for its grid.
    EXPECT_EQ(soil->getTileGIDAt(Vec2(2, 2)), 102u);
    soil->setTileGID(2, Vec2(2, 2));
    EXPECT_EQ(soil->getTileGIDAt(Vec2(2, 2)), 2u);
}

TEST(TileMapSprites, TilesAreMadeOnRequestWithTheirRectPlaceAndFlips) {
    harness::Harness h;
    harness::LogCapture logs;
    TMXTiledMap* map = load("map_csv.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* soil = map->getLayer("soil");
    EXPECT_EQ(soil->getTileSpriteCount(), 0u);
    Sprite* tile = soil->getTileAt(Vec2(1, 1));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getParent(), soil);
    // A second request returns the same sprite, so the count stays at 1.
    EXPECT_EQ(soil->getTileAt(Vec2(1, 1)), tile);
    EXPECT_EQ(soil->getTileSpriteCount(), 1u);
    EXPECT_EQ(tile->getTextureRect().origin, Vec2(53, 53));
    EXPECT_EQ(tile->getTextureRect().size, Size(50, 50));
    // An unrotated tile is placed by its lower left corner: x = 1 * 50, y = (3 - 1 - 1) * 50.
    EXPECT_EQ(tile->getPosition(), Vec2(50, 50));
    EXPECT_TRUE(tile->isFlippedX());
    EXPECT_FALSE(tile->isFlippedY());
    // Vertical + diagonal: a quarter turn about the tile's centre, no mirror.
    Sprite* turned = soil->getTileAt(Vec2(2, 1));
    ASSERT_NE(turned, nullptr);
    EXPECT_FLOAT_EQ(turned->getRotation(), 270);
    EXPECT_FALSE(turned->isFlippedX());
    // A turned tile is placed by its centre instead, half a tile further on each axis: (100 + 25,
    // 50 + 25). Placed by the corner, the rotation would swing it out of its cell.
    EXPECT_EQ(turned->getPosition(), Vec2(125, 75));
    // The external set's tile uses its own image.
    Sprite* extra = soil->getTileAt(Vec2(2, 2));
    ASSERT_NE(extra, nullptr);
    // Gid 102 is index 102 - 101 = 1 in the external set. Its x of 50 is exactly one tile width,
    // so no margin or spacing from the first set may leak in.
    EXPECT_EQ(extra->getTextureRect().origin, Vec2(50, 0));
    // Empty tiles and coordinates outside have no sprite.
    EXPECT_EQ(soil->getTileAt(Vec2(0, 2)), nullptr);
    EXPECT_EQ(soil->getTileAt(Vec2(4, 0)), nullptr);
    EXPECT_TRUE(logs.contains("getTileAt at (4, 0) is outside"));

    // Changing the tile changes its sprite; removing it removes the sprite.
    soil->setTileGID(2, Vec2(1, 1));
    // The existing sprite is updated in place, so a pointer the game holds stays valid across
    // setTileGID. Gid 2 is the first row's second tile, at (53, 1), and the old flip goes because
    // the new gid carries no flag.
    EXPECT_EQ(soil->getTileAt(Vec2(1, 1)), tile);
    EXPECT_EQ(tile->getTextureRect().origin, Vec2(53, 1));
    EXPECT_FALSE(tile->isFlippedX());
    soil->removeTileAt(Vec2(1, 1));
    EXPECT_EQ(soil->getTileAt(Vec2(1, 1)), nullptr);
    // Three sprites were made, for cells (1, 1), (2, 1) and (2, 2), and one has been removed.
    EXPECT_EQ(soil->getTileSpriteCount(), 2u);
    // A sprite the game removes itself is made again on the next request.
    turned->removeFromParent();
    // The layer must notice that its remembered sprite is gone. The old pointer is not compared,
    // since removal may have freed that object.
    Sprite* again = soil->getTileAt(Vec2(2, 1));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getParent(), soil);
    // A gid without a tile set keeps its grid value but has no sprite.
    soil->setTileGID(48, Vec2(2, 1));
    // This cell had a live sprite a moment ago, so the change of gid has to take it away as well.
    EXPECT_EQ(soil->getTileAt(Vec2(2, 1)), nullptr);
    EXPECT_EQ(soil->getTileGIDAt(Vec2(2, 1)), 48u);
}

TEST(TileMapSprites, OpacityOfEveryTileOfABigLayer) {
    harness::Harness h;
    TMXTiledMap* map = load("big.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* cover = map->getLayer("stage_cover");
    for (int x = 0; x < 100; ++x) {
        for (int y = 0; y < 100; ++y) {
            Sprite* tile = cover->getTileAt(Vec2(x, y));
            ASSERT_NE(tile, nullptr);
            tile->setOpacity(167);
        }
    }
    EXPECT_EQ(cover->getTileSpriteCount(), 10000u);
    EXPECT_EQ(cover->getTileAt(Vec2(42, 17))->getOpacity(), 167);
    // The two layers have equal grids but separate sprites; filling one must not create any in the
    // other.
    EXPECT_EQ(map->getLayer("stage")->getTileSpriteCount(), 0u);
    // The layer's own opacity reaches its tiles.
    cover->setOpacity(128);
    // Integer arithmetic, rounded down: 167 * 128 = 21376, and 21376 / 255 gives 83.
    EXPECT_EQ(cover->getTileAt(Vec2(0, 0))->getDisplayedOpacity(), 167 * 128 / 255);
    h.frames(1);
}

TEST(TileMap, FileNamesReachingOutsideTheAssetsAreCutToTheirLastPart) {
    harness::Harness h;
    harness::LogCapture logs;
    TMXTiledMap* map = load("outside_names.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(logs.contains("\"/etc/ground.png\" reaches outside the assets"));
    EXPECT_TRUE(logs.contains("\"../../tilemap/extra.tsx\" reaches outside the assets"));
    const std::string& image = map->getTilesets()[0]->sourceImage;
    // Only the last part of the name may survive: the folder is gone, but ground.png is still
    // there.
    EXPECT_EQ(image.find("/etc/"), std::string::npos);
    EXPECT_NE(image.find("ground.png"), std::string::npos);
    // The external set was found beside the map by its own name.
    EXPECT_EQ(map->getTilesets()[1]->name, "extra");
    // 102 reads back only if the external set was really loaded, as a gid no set covers would have
    // become 0.
    EXPECT_EQ(map->getLayer("soil")->getTileGIDAt(Vec2(2, 2)), 102u);
}
