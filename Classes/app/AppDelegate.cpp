/*
 * Starts the game and moves it in and out of the background. Launch works in a fixed order: view,
 * search folders, sprite caches, design resolution, shared GameManager values, texts, battle
 * tables, host natives, and last the scene with the intro. The later handlers work on the same
 * singletons: going to the background stops the director's loop, pauses a running stage and lets
 * an open title layer or hero page react, and coming back starts the loop again.
 */
#include "app/AppDelegate.h"

#include <cstdlib>
#include <ctime>

#include "core/Director.h"
#include "core/GLView.h"
#include "common/GameManager.h"
#include "common/Intro.h"
#include "common/LanguageManager.h"
#include "core/Scene.h"
#include "heroes/HeroPage.h"
#include "hud/HudLayer.h"
#include "net/GameSharing.h"
#include "render/AnimationCache.h"
#include "render/SpriteFrameCache.h"
#include "storage/FileUtils.h"
#include "title/Title.h"

using namespace engine;

namespace {
const Size kDesignSize(2368, 1334);

const char* const kSearchFolders[] = {"UI",     "Language", "fonts",         "res",  "spine",
                                      "crossPromotion", "sounds", "useMapSetting", "Logo", "tilemap"};
const char* const kSpriteSheets[] = {"MossbrandNV.plist", "effect.plist", "MossbrandNumber.plist"};
const char* const kAnimations = "animations.plist";
}  // namespace

// The design ratio is 1334 / 2368 = 0.563. A 2048 x 1536 frame (0.75) is taller and gets
// FIXED_WIDTH; a 1920 x 1080 frame (0.5625) falls just below and gets FIXED_HEIGHT.
ResolutionPolicy AppDelegate::fitRuleForFrame(const Size& frame) {
    // Relatively taller than the design: keep the width and let the height grow;
    // otherwise (the exact design ratio included) keep the height.
    bool taller = frame.height / frame.width > kDesignSize.height / kDesignSize.width;
    return taller ? ResolutionPolicy::FIXED_WIDTH : ResolutionPolicy::FIXED_HEIGHT;
}

void AppDelegate::initGLContextAttrs() {
    GLContextAttrs attrs;  // RGBA 8888, depth 24, stencil 8, no multisampling
    Application::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(GLView::create("Mossbrand"));

    FileUtils* files = FileUtils::getInstance();
    // The sheets below are named without a folder, so the folders must be known before the first
    // one is loaded.
    for (const char* folder : kSearchFolders) files->addSearchPath(folder);

    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    for (const char* sheet : kSpriteSheets) frames->addSpriteFramesWithFile(sheet);
    AnimationCache::getInstance()->addAnimationsWithFile(kAnimations);

    director->setAnimationInterval(1.0 / 60);

    GLView* view = director->getOpenGLView();
    view->setDesignResolutionSize(kDesignSize.width, kDesignSize.height, ResolutionPolicy::SHOW_ALL);
    view->setDesignResolutionSize(kDesignSize.width, kDesignSize.height, fitRuleForFrame(view->getFrameSize()));

    GameManager* game = GameManager::getInstance();
    // Read only after the fit rule is set: the visible size depends on the design size and its
    // policy.
    game->originalSize = director->getVisibleSize();
    game->showVPad = false;
    game->totalThemeCount = 4;
    game->totalStage = 96;
    game->developer = false;

    LanguageManager::getInstance()->loadLanguageSheet();

    director->setProjection2D();
    director->setDepthTest(false);

    // Seeds std::rand, which the unit draws fall back on when no randomSource is set.
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    game->loadBattleData();

    game->market = 1;
    game->versionCode = 313;
    game->version = "4.25";
    // The host's natives (a watched video, a sign-in, a score) reach the game on the main thread.
    GameSharing::connectNatives();

    Scene* scene = Scene::create();
    // Without an intro the scene still runs, only empty.
    if (Intro* intro = Intro::create()) scene->addChild(intro);
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    GameManager* game = GameManager::getInstance();
    // A running stage comes back paused behind its menu.
    if (!game->titleLayer && game->getWorld() && game->nextScene == GameManager::kCampaignScene) {
        if (HudLayer* hud = game->getHudLayer()) hud->onMenuClick();
    }
    if (game->titleLayer) game->titleLayer->onEnterBackground();
    if (game->heroPage) game->heroPage->checkChangesForHeroes();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    GameManager::getInstance()->onAppForeground();
}
