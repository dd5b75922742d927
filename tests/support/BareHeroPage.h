// BareHeroPage: a hero page without its screen and poll: only the page base,
// the members and the hooks that the server client and GameManager call. For
// the tests of those callers, which must see exactly what the replies write,
// before the page's own poll acts on it.
#pragma once
#include "common/CreateNode.h"
#include "heroes/HeroPage.h"

class BareHeroPage : public HeroPage {
public:
    static BareHeroPage* create() { return createNode<BareHeroPage>(); }
    bool init() override { return PageBase::init(); }
    void update(float) override {}
};
