// The mid-month heroes' sprites: the event popup's mid-month banner and the
// roulette's wheel both show the hero of the current window
// (GameManager::getMidMonthHeroType) by this picture.
#pragma once

struct MidMonthHeroSprite {
    int heroType;
    const char* sprite;
};
inline constexpr MidMonthHeroSprite kMidMonthHeroSprites[] = {
    {75, "rudolphSprite.png"},  {76, "santadogSprite.png"},   {77, "penguinSprite.png"},
    {78, "catinbootsSprite.png"}, {79, "moleSprite.png"},     {80, "toyMouseSprite.png"},
    {82, "batMonsterSprite.png"}, {84, "parasiteSprite.png"}, {86, "babyminoSprite.png"},
    {88, "kerberosSprite.png"}, {90, "chunjaSprite.png"},     {91, "golemSprite.png"},
};

// The picture of a mid-month hero; null for any other type.
inline const char* midMonthHeroSprite(int heroType) {
    for (const MidMonthHeroSprite& entry : kMidMonthHeroSprites)
        if (entry.heroType == heroType) return entry.sprite;
    return nullptr;
}
