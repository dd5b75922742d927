/*
 * Disables the pressed widget at once and leaves its re-enabling to a delayed action on that same
 * widget; a sender that is no widget is ignored.
 */
#include "common/ButtonLock.h"

#include "actions/Actions.h"
#include "common/GameManager.h"
#include "ui/Widget.h"

using namespace engine;

void buttonLock::lock(Ref* sender, float seconds) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button) return;
    button->setEnabled(false);
    button->runAction(Sequence::create(DelayTime::create(seconds),
                                       CallFunc::create([button] { GameManager::getInstance()->enableButton(button); })));
}
