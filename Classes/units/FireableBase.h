// FireableBase: a trap of the action game with a gun. The missiles its gun has
// made wait in the unit's missileQueue until the world's fire loop takes them.
// Stand-in until "Legacy remnants II" lands: no trap builds a gun yet, so the class adds nothing.
#pragma once
#include "units/EnemyBase.h"

class FireableBase : public EnemyBase {
protected:
    FireableBase() = default;
};
