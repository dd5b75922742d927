// Intro: the first page of the game. For now an empty layer that the launch
// puts on screen; the intro page itself replaces this class.
#pragma once
#include "core/Layer.h"

class Intro : public engine::Layer {
public:
    static Intro* create();
};
