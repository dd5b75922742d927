/*
 * Builds the intro layer through createNode, null when init() fails.
 */
#include "core/Intro.h"

#include "core/CreateNode.h"

Intro* Intro::create() { return createNode<Intro>(); }
