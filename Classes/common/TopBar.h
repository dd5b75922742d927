// TopBar: the gem, gold and lumber strip of the pages that sell or reward
// them. Shown amounts never jump: every 0.1 s each one steps toward the
// stored value (GameManager::makeNumberCloseTo), and the gold and lumber
// gauges follow the stored amounts against their storage caps. Tapping an
// amount opens the shop on its offer.
//
// A page puts the bar inside one of its layout nodes, so the bar's
// grandparent is the page. A bar inside the shop's layout root ("shopLayer")
// belongs to the shop.
#pragma once
#include "base/Geometry.h"
#include "core/Layer.h"

namespace engine {
class Ref;
namespace ui {
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

class ShopLayer;

class TopBar : public engine::Layer {
public:
    static constexpr float kTickSeconds = 0.1f;
    static constexpr float kGaugeWidth = 443.56f;
    static constexpr float kGaugeHeight = 128.9f;

    static TopBar* create();
    bool init() override;
    void update(float dt) override;

    void onGoldClick();
    void onTreeClick();
    void onGemClick();
    // The shop to show an offer in: the one holding this bar, or a new one
    // opened as a popup on the bar's page. Null when the bar sits on no page.
    ShopLayer* getShopLayer();
    // End of a flying reward icon: adds the node's tag to the stored amount.
    void addGem(engine::Ref* ref);
    void addGold(engine::Ref* ref);
    void addLumber(engine::Ref* ref);

    engine::Size size;
    engine::Node* ndTopBar = nullptr;
    engine::ui::Text* lblGemInHud = nullptr;
    int lastGemUpdated = 0;
    engine::ui::Text* lblGoldInHud = nullptr;
    int lastGoldUpdated = 0;
    engine::ui::Text* lblTreeInHud = nullptr;
    int lastTreeUpdated = 0;

private:
    engine::ui::Widget* _goldGauge = nullptr;
    engine::ui::Widget* _treeGauge = nullptr;
};
