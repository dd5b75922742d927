// The SDL renderer draws a known tree into an off-screen surface; pixels at
// chosen points show placement, flips, rotation, opacity, text and clipping.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "SdlRenderer.h"
#include "SurfaceTarget.h"
#include "core/Director.h"
#include "core/Layer.h"
#include "core/Scene.h"
#include "core/Transition.h"
#include "render/DrawNode.h"
#include "render/Label.h"
#include "render/ProgressTimer.h"
#include "render/Sprite.h"
#include "render/TextMetrics.h"
#include "render/Texture2D.h"
#include "support/Harness.h"
#include "support/LogCapture.h"
#include "ui/ImageView.h"
#include "ui/Scale9Sprite.h"

using namespace engine;

namespace {

constexpr int kWidth = 400, kHeight = 200;

struct Rgb {
    int r, g, b;
};
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};
constexpr Rgb kBackground{40, 40, 40};

// A node that clips its children to its own box, as scroll views do.
class ClipNode : public Node {
public:
    static ClipNode* create() {
        auto* node = new ClipNode();
        node->init();
        node->autorelease();
        return node;
    }
    void visit(Renderer* renderer, const AffineTransform& parent) override {
        AffineTransform world = getNodeToParentTransform().concat(parent);
        renderer->pushClip(world.applyToRect(Rect(Vec2(), getContentSize())));
        Node::visit(renderer, parent);
        renderer->popClip();
    }
};

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(target.ok());
        Director::getInstance()->setRenderer(&renderer);
        quadrants = h.tempDir() + "/quadrants.png";
        writeQuadrants(quadrants);
        framed = h.tempDir() + "/framed.png";
        writeFramed(framed);
    }
    void TearDown() override { Director::getInstance()->setRenderer(nullptr); }

    // A 40 x 40 picture: red top left, green top right, blue bottom left, white bottom right.
    static void writeQuadrants(const std::string& path) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        const Rgb colours[2][2] = {{kRed, kGreen}, {kBlue, kWhite}};
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const Rgb& c = colours[y / 20][x / 20];
                Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = Uint8(c.r), p[1] = Uint8(c.g), p[2] = Uint8(c.b), p[3] = 255;
            }
        ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
    }

    // A 30 x 30 picture: a red border 10 wide around a green centre.
    static void writeFramed(const std::string& path) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                bool centre = x >= 10 && x < 20 && y >= 10 && y < 20;
                Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = centre ? 0 : 255, p[1] = centre ? 255 : 0, p[2] = 0, p[3] = 255;
            }
        ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
    }

    Sprite* quadrantSprite(const Vec2& position) {
        Sprite* sprite = Sprite::create(quadrants);
        EXPECT_FALSE(sprite->isPlaceholder());
        sprite->getTexture()->setAliasTexParameters();
        sprite->setPosition(position);
        return sprite;
    }

    Scene* sceneWithBackground() {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(kBackground.r, kBackground.g, kBackground.b, 255)), -10);
        return scene;
    }

    // The pixel at design point (x, y) (origin bottom left, one unit a pixel here).
    Rgb at(float x, float y) const {
        unsigned v = target.pixel(int(x), kHeight - 1 - int(y));
        return Rgb{int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255)};
    }
    static bool near(const Rgb& a, const Rgb& b, int tolerance = 8) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    static std::string str(const Rgb& c) {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
    }
    void expectPixel(float x, float y, const Rgb& expected, const char* what, int tolerance = 8) {
        Rgb got = at(x, y);
        EXPECT_TRUE(near(got, expected, tolerance))
            << what << " at (" << x << ", " << y << "): got " << str(got) << ", expected " << str(expected);
    }

    harness::Harness h{float(kWidth), float(kHeight)};
    desktop::SurfaceTarget target{kWidth, kHeight};
    desktop::SdlRenderer renderer{target};
    std::string quadrants, framed;
};

TEST_F(RendererTest, KnownTreeLandsWhereTheEngineMeasuresIt) {
    Scene* scene = sceneWithBackground();
    // Placeholder of a missing image: a box of its 64 x 64 frame, centred at (50, 100).
    Sprite* missing = Sprite::create("no-such-image.png");
    ASSERT_TRUE(missing->isPlaceholder());
    missing->setPosition(50, 100);
    scene->addChild(missing);
    scene->addChild(quadrantSprite(Vec2(150, 100)));
    Sprite* flipped = quadrantSprite(Vec2(220, 100));
    flipped->setFlippedX(true);
    scene->addChild(flipped);
    Sprite* turned = quadrantSprite(Vec2(290, 100));
    turned->setRotation(90);  // clockwise
    scene->addChild(turned);
    // Half-transparent green over the background.
    LayerColor* veil = LayerColor::create(Color4B(0, 255, 0, 128), 30, 30);
    scene->addChild(veil);
    Label* label = Label::createWithSystemFont("Hi", TextMetrics::kDefaultFamily, 40);
    label->setPosition(360, 100);
    scene->addChild(label);
    // Nine-slice: the 30 x 30 framed picture stretched to 120 x 60 keeps its border 10 wide.
    ui::ImageView* panel = ui::ImageView::create(framed);
    panel->getImageRenderer()->getTexture()->setAliasTexParameters();
    panel->setScale9Enabled(true);
    panel->setCapInsets(Rect(10, 10, 10, 10));
    panel->setContentSize(Size(120, 60));
    panel->setPosition(Vec2(200, 35));  // 140..260 x 5..65
    scene->addChild(panel);
    h.run(scene);
    ASSERT_EQ(renderer.frames(), 1u);

    struct Probe {
        float x, y;
        Rgb colour;
        const char* what;
    };
    const Probe probes[] = {
        {140, 110, kRed, "sprite top left"},       {160, 110, kGreen, "sprite top right"},
        {140, 90, kBlue, "sprite bottom left"},    {160, 90, kWhite, "sprite bottom right"},
        {210, 110, kGreen, "flipped top left"},    {230, 110, kRed, "flipped top right"},
        {280, 110, kBlue, "turned top left"},      {300, 110, kRed, "turned top right"},
        {300, 90, kGreen, "turned bottom right"},  {125, 100, kBackground, "left of the sprite"},
        {50, 140, kBackground, "above the placeholder"},
        {145, 35, kRed, "nine-slice left border"},  {155, 35, kGreen, "nine-slice stretched centre"},
        {255, 35, kRed, "nine-slice right border"}, {200, 60, kRed, "nine-slice top border"},
        {200, 15, kGreen, "nine-slice centre above the bottom border"}, {265, 35, kBackground, "beside the panel"},
    };
    for (const Probe& p : probes) expectPixel(p.x, p.y, p.colour, p.what);

    // The veil: half of green over the background.
    expectPixel(10, 10, Rgb{20, 148, 20}, "half-transparent layer", 10);
    // The placeholder box is filled (not the background) inside its 64 x 64 frame, and nothing spills out.
    EXPECT_FALSE(near(at(30, 80), kBackground)) << "placeholder corner area";
    EXPECT_FALSE(near(at(76, 124), kBackground)) << "placeholder far corner";
    expectPixel(50 + 36, 100, kBackground, "right of the placeholder");

    // Text: white pixels inside the label's measured box, none outside it.
    Rect box = label->getBoundingBox();
    int inside = 0, outside = 0;
    for (int y = 60; y < 140; ++y)
        for (int x = 320; x < kWidth; ++x) {
            Rgb c = at(float(x), float(y));
            if (c.r < 128) continue;
            bool in = x >= box.getMinX() - 1 && x <= box.getMaxX() + 1 && y >= box.getMinY() - 1 && y <= box.getMaxY() + 1;
            (in ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 40) << "the text is drawn";
    EXPECT_EQ(outside, 0) << "the text stays in the box the engine measured";
}

TEST_F(RendererTest, HiddenNodesAndClippedPartsAreNotDrawn) {
    Scene* scene = sceneWithBackground();
    Sprite* hidden = quadrantSprite(Vec2(50, 100));
    hidden->setVisible(false);
    scene->addChild(hidden);
    ClipNode* clip = ClipNode::create();
    clip->setContentSize(Size(100, 50));
    clip->setPosition(200, 50);
    clip->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 300, 200));
    scene->addChild(clip);
    // A later sibling drawn above, unclipped.
    LayerColor* above = LayerColor::create(Color4B(255, 0, 0, 255), 20, 20);
    above->setPosition(380, 180);
    scene->addChild(above);
    h.run(scene);

    expectPixel(50, 100, kBackground, "hidden sprite");
    expectPixel(250, 75, kBlue, "inside the clip");
    expectPixel(320, 75, kBackground, "right of the clip");
    expectPixel(250, 120, kBackground, "above the clip");
    expectPixel(390, 190, kRed, "after the clip");
}

// A turned picture many times the output's size (a glow behind a popup, turning) is drawn where it shows and
// nothing is read outside its texture. Each case is a glow's place and frame that crashed SDL's software
// renderer: one reaching past three edges of the output (drawn uncut), one lying across the whole output
// (drawn as two triangles each about as wide as the output).
struct TurnedGlow {
    const char* what;
    int atlasWidth, atlasHeight;
    Rect frame;
    Vec2 position;
    float rotation, scaleX, scaleY;
};

class RendererGlowTest : public ::testing::TestWithParam<TurnedGlow> {};

TEST_P(RendererGlowTest, ATurnedPictureFarPastTheEdgesIsDrawnWithinItsTexture) {
    const TurnedGlow& c = GetParam();
    constexpr int kW = 1184, kH = 667;
    harness::Harness h{float(kW), float(kH)};
    desktop::SurfaceTarget target{kW, kH};
    ASSERT_TRUE(target.ok());
    desktop::SdlRenderer renderer{target};
    Director::getInstance()->setRenderer(&renderer);
    // An atlas, white where the frame lies.
    const std::string atlas = h.tempDir() + "/atlas.png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.atlasWidth, c.atlasHeight, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(s, atlas.c_str()), 0);
    SDL_FreeSurface(s);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(40, 40, 40, 255)), -10);
    Sprite* glow = Sprite::create(atlas, c.frame);
    ASSERT_FALSE(glow->isPlaceholder());
    glow->setAnchorPoint(Vec2(0, 0));
    glow->setPosition(c.position);
    glow->setRotation(c.rotation);
    glow->setScaleX(c.scaleX);
    glow->setScaleY(c.scaleY);
    glow->setOpacity(210);
    glow->setBlendFunc(BlendFunc::ADDITIVE);
    scene->addChild(glow);
    h.run(scene);
    const unsigned middle = target.pixel(kW / 2, kH / 2);
    EXPECT_GT(middle >> 24, 150u) << "the glow shows in the middle";
    Director::getInstance()->setRenderer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Glows, RendererGlowTest,
    ::testing::Values(TurnedGlow{"PastThreeEdges", 1024, 898, Rect(391, 703, 128, 128), Vec2(-4.4f, -304.9f), -31,
                                 13.13f, 3.75f},
                      TurnedGlow{"AcrossTheOutput", 2370, 2280, Rect(1893, 1861, 128, 128), Vec2(1450.67f, 494.38f),
                                 -174.67f, 13.125f, 3.75f}),
    [](const ::testing::TestParamInfo<TurnedGlow>& info) { return std::string(info.param.what); });

TEST_F(RendererTest, UndecodableImageIsAPlaceholderOfItsSize) {
    // The header (and so the size the engine knows) is sound; the pixel data is cut off.
    const std::string cut = h.tempDir() + "/cut.png";
    std::filesystem::copy_file(quadrants, cut);
    std::filesystem::resize_file(cut, 40);
    harness::LogCapture log;
    Scene* scene = sceneWithBackground();
    Sprite* sprite = Sprite::create(cut);
    ASSERT_EQ(sprite->getContentSize(), Size(40, 40));
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    h.run(scene);
    h.frames(2);
    EXPECT_FALSE(near(at(85, 85), kBackground)) << "a box is drawn in its place";
    expectPixel(125, 100, kBackground, "beside its 40 x 40 box");
    EXPECT_EQ(log.count("cannot decode"), 1) << "logged once, not every frame";
}

TEST_F(RendererTest, DrawNodesTimersAndTheSceneFade) {
    Scene* scene = sceneWithBackground();
    DrawNode* shapes = DrawNode::create();
    shapes->drawSolidRect(Vec2(10, 10), Vec2(60, 60), Color4F(1, 0, 0, 1));
    shapes->drawDot(Vec2(100, 35), 20, Color4F(0, 1, 0, 1));
    scene->addChild(shapes);
    // A dial at 25 percent shows the sprite's top-right quarter only.
    ProgressTimer* dial = ProgressTimer::create(quadrantSprite(Vec2()));
    dial->setPercentage(25);
    dial->setPosition(200, 100);
    scene->addChild(dial);
    h.run(scene);

    expectPixel(35, 35, kRed, "solid rectangle");
    expectPixel(100, 35, kGreen, "dot");
    expectPixel(125, 35, kBackground, "beside the dot");
    expectPixel(210, 110, kGreen, "dial's shown quarter");
    expectPixel(190, 110, kBackground, "dial's hidden top left");
    expectPixel(210, 90, kBackground, "dial's hidden bottom right");

    // Halfway into a fade to black everything is covered.
    Scene* next = sceneWithBackground();
    Director::getInstance()->replaceScene(TransitionFade::create(1.0f, next));
    h.advance(0.5);
    expectPixel(35, 35, Rgb{0, 0, 0}, "under the fade at full colour", 12);
}

}  // namespace

namespace {

// A partial frame: only what changed is drawn again into the kept picture. Its pixels must be those of
// the same frame drawn whole, for each kind of change; an unchanged frame draws and shows nothing.
struct PartialCase {
    const char* name;
    void (*change)(Node* moving, Node* turning, Node* veil);
    friend void PrintTo(const PartialCase& c, std::ostream* os) { *os << c.name; }
};

const PartialCase kPartialCases[] = {
    {"moved", [](Node* moving, Node*, Node*) { moving->setPosition(moving->getPosition() + Vec2(37, -21)); }},
    {"turned", [](Node*, Node* turning, Node*) { turning->setRotation(turning->getRotation() + 33); }},
    {"tinted", [](Node*, Node*, Node* veil) { veil->setOpacity(40); }},
    {"hidden", [](Node* moving, Node*, Node*) { moving->setVisible(false); }},
    {"added", [](Node* moving, Node*, Node*) {
         moving->getParent()->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 15, 15));
     }},
};

class PartialRedraw : public RendererTest, public ::testing::WithParamInterface<PartialCase> {
protected:
    std::vector<unsigned> pixels() const {
        std::vector<unsigned> all;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) all.push_back(target.pixel(x, y));
        return all;
    }
};

TEST_P(PartialRedraw, DrawsOnlyTheChangeAndMatchesAWholeFrame) {
    Scene* scene = sceneWithBackground();
    Sprite* moving = quadrantSprite(Vec2(120, 100));
    Sprite* turning = quadrantSprite(Vec2(300, 120));
    turning->setRotation(10);
    LayerColor* veil = LayerColor::create(Color4B(0, 255, 0, 128), 60, 40);
    veil->setPosition(200, 20);
    for (Node* node : {static_cast<Node*>(moving), static_cast<Node*>(turning), static_cast<Node*>(veil)})
        scene->addChild(node);
    renderer.setPartialRedraw(true);
    h.run(scene);
    const long long whole = (long long)kWidth * kHeight;
    EXPECT_EQ(renderer.pixelsRedrawnLastFrame(), whole) << "the first frame is drawn whole";
    EXPECT_TRUE(renderer.lastFrameShown());
    veil->setOpacity(129);
    h.frames(1);
    EXPECT_EQ(renderer.pixelsRedrawnLastFrame(), whole) << "the first small change draws the kept picture whole";
    h.frames(1);
    EXPECT_EQ(renderer.pixelsRedrawnLastFrame(), 0) << "nothing changed";
    EXPECT_FALSE(renderer.lastFrameShown());

    GetParam().change(moving, turning, veil);
    h.frames(1);
    EXPECT_TRUE(renderer.lastFrameShown());
    EXPECT_GT(renderer.pixelsRedrawnLastFrame(), 0);
    EXPECT_LT(renderer.pixelsRedrawnLastFrame(), whole / 4) << "only around the change";
    const std::vector<unsigned> partial = pixels();

    renderer.setPartialRedraw(false);
    h.frames(1);
    EXPECT_EQ(renderer.pixelsRedrawnLastFrame(), whole);
    const std::vector<unsigned> full = pixels();
    size_t differing = 0;
    for (size_t i = 0; i < full.size(); ++i) differing += partial[i] != full[i];
    EXPECT_EQ(differing, 0u) << "pixels that differ from the frame drawn whole";
}

// Most of the screen changed: the frame goes straight to the target, and the next small change redraws the
// kept picture whole before partial frames resume.
TEST_F(RendererTest, ABigChangeIsDrawnStraightAndTheKeptPictureCatchesUp) {
    Scene* scene = sceneWithBackground();
    Sprite* moving = quadrantSprite(Vec2(120, 100));
    scene->addChild(moving);
    renderer.setPartialRedraw(true);
    h.run(scene);
    moving->setPosition(140, 100);
    h.frames(1);
    moving->setPosition(150, 100);
    h.frames(1);
    const long long whole = (long long)kWidth * kHeight;
    ASSERT_LT(renderer.pixelsRedrawnLastFrame(), whole / 4);
    auto* cover = static_cast<LayerColor*>(scene->getChildren().at(0));
    cover->setColor(Color3B(90, 10, 10));  // the whole background
    h.frames(1);
    EXPECT_EQ(renderer.pixelsRedrawnLastFrame(), whole);
    EXPECT_TRUE(renderer.lastFrameShown());
    expectPixel(300, 150, Rgb{90, 10, 10}, "the new background");
    moving->setPosition(160, 100);
    h.frames(1);
    EXPECT_EQ(renderer.pixelsRedrawnLastFrame(), whole) << "the kept picture is stale after a straight frame";
    moving->setPosition(170, 100);
    h.frames(1);
    EXPECT_LT(renderer.pixelsRedrawnLastFrame(), whole / 4);
    expectPixel(300, 150, Rgb{90, 10, 10}, "the background kept");
    expectPixel(160, 110, kRed, "the moved sprite");
}

INSTANTIATE_TEST_SUITE_P(Changes, PartialRedraw, ::testing::ValuesIn(kPartialCases),
                         [](const ::testing::TestParamInfo<PartialCase>& info) { return std::string(info.param.name); });

}  // namespace
