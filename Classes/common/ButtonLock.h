// ButtonLock: a button's double-press guard: the pressed widget is disabled
// and enabled again after a delay (GameManager::enableButton).
#pragma once

namespace engine {
class Ref;
}

namespace buttonLock {
// Disables `sender` (when it is a widget) for `seconds`.
void lock(engine::Ref* sender, float seconds = 1.0f);
}  // namespace buttonLock
