// BareTitle: a title page without its screen: no layout, poll, music, key
// listener or requests, only the page base and the hooks that the server
// client and GameManager call. For the tests of those callers, which must
// see exactly what the replies write, untouched by the title's own poll.
#pragma once
#include "common/CreateNode.h"
#include "title/Title.h"

class BareTitle : public Title {
public:
    static BareTitle* create() { return createNode<BareTitle>(); }
    bool init() override { return PageBase::init(); }
};
