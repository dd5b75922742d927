#include "title/Title.h"

#include "core/CreateNode.h"
#include "core/Director.h"
#include "core/GameManager.h"
#include "core/Intro.h"
#include "core/Scene.h"
#include "core/StoreKeys.h"

Title* Title::create() { return createNode<Title>(); }

engine::Scene* Title::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (Title* title = Title::create()) scene->addChild(title);
    return scene;
}

void Title::onVideoDone() {
    if (GameManager::getInstance()->videoIndex != 7) return;
    storeKey::set(storeKey::kGoldenTicket, storeKey::get(storeKey::kGoldenTicket) + 1);
    isTicketVideoDone = true;
}

void Title::restartTheGame() {
    GameManager* gm = GameManager::getInstance();
    if (gm->titleLayer == this) gm->titleLayer = nullptr;
    engine::Scene* scene = engine::Scene::create();
    if (Intro* intro = Intro::create()) scene->addChild(intro);
    engine::Director::getInstance()->replaceScene(scene);
}
