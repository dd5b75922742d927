#include "title/Title.h"

#include "core/CreateNode.h"
#include "core/GameManager.h"
#include "storage/UserDefault.h"

Title* Title::create() { return createNode<Title>(); }

void Title::onVideoDone() {
    if (GameManager::getInstance()->videoIndex != 7) return;
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey("KEY_GOLDEN_TICKET", store->getIntegerForKey("KEY_GOLDEN_TICKET", 1) + 1);
    isTicketVideoDone = true;
}
