// Lines of the chat server as the chat room receives them: shown on its tick
// in a list that never holds more than its cap. The room's channel points at a
// port nobody listens on, so no input reaches a real server.
#include "FuzzSupport.h"
#include "core/Director.h"
#include "core/GLView.h"
#include "core/Scene.h"
#include "net/ChatRoom.h"
#include "platform/LocalConfig.h"
#include "storage/FileUtils.h"
#include "ui/ListView.h"

namespace {

ChatRoom* keptRoom() {
    static ChatRoom* room = [] {
        engine::Director* director = engine::Director::getInstance();
        director->setOpenGLView(engine::GLView::createWithRect("Mossbrand", engine::Rect(0, 0, 2368, 1334)));
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(fuzz::tempDir());
        files->setRootPaths({MOSSBRAND_ASSETS_DIR});
        files->addSearchPath("UI");
        engine::LocalConfig::getInstance()->setOverride("chat_port", "1");
        ChatRoom* made = ChatRoom::create();
        if (!made || !made->lvLines) __builtin_trap();  // the layout must load
        made->retain();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(made);
        director->replaceScene(scene);
        return made;
    }();
    return room;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    ChatRoom* room = keptRoom();
    room->onMessageReceived(fuzz::text(data, size));
    room->update(0.1f);
    if (room->lvLines->getItemCount() > ChatRoom::kMaxLines || room->isMsgArrived) __builtin_trap();
    fuzz::drain();
    return 0;
}
