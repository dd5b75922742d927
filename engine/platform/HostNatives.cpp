/*
 * Forwards each C entry point to the matching run method of HostActivity by posting a lambda to
 * the scheduler, so the handlers are touched only from the main thread.
 */
#include "platform/HostNatives.h"

#include <string>

#include "core/Director.h"
#include "core/Scheduler.h"
#include "platform/HostActivity.h"

using engine::Director;
using engine::HostActivity;

extern "C" {

__attribute__((visibility("default"))) void onVideoDone(void) {
    Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [] { HostActivity::getInstance()->runVideoDone(); });
}

__attribute__((visibility("default"))) void onSignInPlayStore(const char* playerId) {
    // The caller's buffer may be gone by the time the posted lambda runs, so the text is copied
    // and captured by value. Building a std::string from null is undefined, hence the test.
    std::string id = playerId ? playerId : "";
    Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [id] { HostActivity::getInstance()->runSignIn(id); });
}

__attribute__((visibility("default"))) void callCppCallback(void) {
    Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [] { HostActivity::getInstance()->runScoreReady(); });
}

}
