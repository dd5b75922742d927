// The hero arena on the hero page: the mode choice (6 or 12 a side, a full
// deck of 12 needed), the arena panel with its weekly ranking, tickets (one
// back an hour below the maximum, one more for a video an hour apart), the
// last five minutes of the week locked, a ranker's team, finding a match and
// leaving for the battle, and the weekly reward paid by tier. Replies arrive
// as state the server client writes; the per-frame poll acts on it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/FieldText.h"
#include "battle/HelloWorld.h"
#include "common/ButtonLock.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "heroes/HeroPage.h"
#include "net/TolvaneServerManager.h"
#include "network/HttpClient.h"
#include "render/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutLoader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// The arena handlers find their popups again by these names. The panel's name also switches the
// live part of updatePvp on: without a child of that name no ticket is refilled and no label is
// refreshed.
constexpr const char* kModePopup = "heroPvpPopup";
constexpr const char* kPanel = "heroPvpDetail";
constexpr float kRowHeight = 90;
constexpr float kFigureBelow = 45;
constexpr float kModeSwapSeconds = 1.0f;
constexpr float kExplosionAbove = 80, kExplosionScale = 0.5f;
constexpr int kRewardZOrder = 200;
constexpr int kArenaStage = 1;
constexpr int kTicketVideo6 = 13, kTicketVideo12 = 14;

// Each row holds the upper bound in percent, gems, keys and whether the keys are gold. The bounds
// must rise, because the first row whose bound lies above the percent is taken: 4.9 falls in the
// second row, exactly 5 in the third. The huge last bound catches the rest.
const std::vector<HeroPage::RewardTier> kTiers = {
    {1, 300, 3, true}, {5, 200, 2, true}, {20, 100, 1, true}, {50, 50, 3, false}, {1e30f, 30, 2, false}};

// What differs between the two arenas.
struct Arena {
    int number;
    // These are pointers to members, so one piece of code serves both arenas: the ticket count and
    // refill start belong to the server client, the ranking lists, own rank and reward to the
    // page. They are read as server->*arena.tickets and this->*arena.names.
    int TolvaneServerManager::*tickets;
    std::string TolvaneServerManager::*refillStart;
    const storeKey::TextKey* lastVideo;
    const storeKey::IntKey* trophy;
    std::vector<std::string> HeroPage::*names;
    std::vector<int> HeroPage::*trophies;
    std::vector<std::string> HeroPage::*decks;
    int HeroPage::*myRank;
    std::string HeroPage::*reward;
    const char* ticketField;
    const char* refillField;
    size_t nameMinLength;  // a shorter name is no ranked player
};
// arenaOf picks by position, so the arena of 6 must stay first and the arena of 12 second.
const Arena kArenas[] = {
    {6, &TolvaneServerManager::pvp6TicketCount, &TolvaneServerManager::pvp6TicketRefillStartTime,
     &storeKey::kLastPvp6TicketVideo, &storeKey::kPvp6Trophy, &HeroPage::pvp6RankInfoName,
     &HeroPage::pvp6RankInfoTrohpy, &HeroPage::pvp6RankInfoData, &HeroPage::pvp6MyRank, &HeroPage::pvp6Reward,
     "pvp6Ticket", "pvp6_refill_start_time", 1},
    {12, &TolvaneServerManager::pvp12TicketCount, &TolvaneServerManager::pvp12TicketRefillStartTime,
     &storeKey::kLastPvp12TicketVideo, &storeKey::kPvp12Trophy, &HeroPage::pvp12RankInfoName,
     &HeroPage::pvp12RankInfoTrohpy, &HeroPage::pvp12RankInfoData, &HeroPage::pvp12MyRank, &HeroPage::pvp12Reward,
     "pvp12Ticket", "pvp12_refill_start_time", 2},
};
// A number other than 12 gives the arena of 6, so the result is always a valid entry.
const Arena& arenaOf(int number) { return kArenas[number == 12 ? 1 : 0]; }

// The ranked rows usable: each needs a name, trophies and a deck.
size_t rankedRows(const HeroPage* page, const Arena& arena) {
    // The shortest of the three lists decides: 10 names, 10 trophy counts and 9 decks give 9 rows.
    // An index below the result can therefore be used in each of them.
    const size_t n = std::min({(page->*arena.names).size(), (page->*arena.trophies).size(), (page->*arena.decks).size()});
    if (n != (page->*arena.names).size())
        log("hero arena ranking: %zu names but only %zu full rows; the rest are left out", (page->*arena.names).size(), n);
    return n;
}

// The heroes of a stored deck text, at most 12, hero types only.
std::vector<UnitInfo> deckHeroes(const std::string& text) {
    std::vector<UnitInfo> heroes;
    for (const std::string& piece : splitFields(text, "_")) {
        // A piece of one character or none holds no record and is passed over without a log line.
        if (piece.size() <= 1) continue;
        std::optional<UnitInfo> hero = GameManager::getInstance()->getUnitInfoFromString(piece);
        if (!hero || hero->unitType < UnitType::kFirstHero || hero->unitType > UnitType::kLastHero) {
            log("hero arena: deck record \"%s\" is no hero; skipped", piece.c_str());
            continue;
        }
        // Tested after the hero check, so records that were skipped do not count towards the 12.
        // The heroes that remain close up, and their index is the place they are shown in.
        if (heroes.size() >= size_t(HeroPage::kDeckCapacity)) {
            log("hero arena: a deck of more than %d heroes; the rest are left out", HeroPage::kDeckCapacity);
            break;
        }
        heroes.push_back(*hero);
    }
    return heroes;
}

// Seconds as the server client keeps the refill start; false for anything else, and for "0": the server's
// value has not arrived, and counting from 1970 would fill every ticket.
bool readSeconds(const std::string& text, long long& value) {
    // Twelve digits fit easily in a long long. The digit test refuses a minus sign, so a start
    // stored from an unknown, negative clock also counts as no start.
    if (text.empty() || text.size() > 12) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = std::atoll(text.c_str());
    return value > 0;
}

}  // namespace

const std::vector<HeroPage::RewardTier>& HeroPage::rewardTiers() { return kTiers; }

const HeroPage::RewardTier& HeroPage::rewardTierFor(int rank, int total) {
    // Place 3 of 200 is 1.5 percent, which earns the second tier. Without a player count the
    // percent is taken as 100, which leads to the last tier and avoids a division by zero.
    const float percent = total > 0 ? float(rank) * 100.0f / float(total) : 100.0f;
    for (const RewardTier& tier : kTiers)
        if (percent < tier.belowPercent) return tier;
    return kTiers.back();
}

// One second longer than the client's own read time-out, so the client has the chance to report a
// failure before this wait gives up: a time-out of 60 gives a limit of 61.
float HeroPage::pvpWaitLimit() const { return float(network::HttpClient::getInstance()->getTimeoutForRead()) + 1.0f; }

// ---------------------------------------------------------------- mode choice and requests

void HeroPage::onHeroPvpClick() {
    if (int(unitInfoListHeroDeck.size()) < kDeckCapacity) {
        showInstanceMessage(text("needs 12 heroes"), 0);
        return;
    }
    // List changes that still wait are sent before the arena opens, because the deck is one of the
    // fields kept on the server.
    checkChangesForHeroes();
    Node* popup = openPopup("HeroPvpPopup.csb", kModePopup, 4);
    if (!popup) return;
    GameManager* gm = GameManager::getInstance();
    if (Node* title = find(popup, "imgTitle")) layout.setText(title, "lbl", "heroes arena");
    layout.onClick(popup, "btnClose", [this](Ref*) {
        if (Node* open = getChildByName(kModePopup)) closePopup(open);
    });
    Node* mode = find(popup, "ndMode");
    if (!mode) return;
    for (int b = 0; b < 2; ++b) {
        Node* button = layout.onClick(mode, "btn" + std::to_string(b), [this](Ref* s) { onPvpModeClick(s); });
        if (!button) continue;
        // onPvpModeClick reads this tag: 0 means 6 a side, 1 means 12.
        button->setTag(b);
        for (int i = 0; i < kDeckCapacity && i < int(unitInfoListHeroDeck.size()); ++i) {
            Node* place = button->getChildByName("img_" + std::to_string(i));
            if (!place) continue;
            SkeletonAnimation* figure = gm->getHeroSpine(unitInfoListHeroDeck[i]->unitType);
            if (figure) {
                figure->setName("hero" + std::to_string(i));
                figure->setAnimation(0, "idle", true);
                figure->setPosition(place->getPosition());
                button->addChild(figure);
                if (b == 0) {
                    // Six at a time, the two halves taking turns each second; a burst where one vanishes.
                    const bool second = i < 6;
                    // Heroes 0 to 5 start hidden and 6 to 11 visible. As each figure flips once a
                    // second, the halves stay opposite and six are in view at any time.
                    figure->setVisible(!second);
                    // Runs just before the flip, so a figure that is still visible here is the one
                    // about to vanish. The burst is added to the figure's parent, since a child of
                    // the figure would be hidden along with it. The captured pointer holds because
                    // the action runs on the figure itself.
                    auto burst = CallFunc::create([figure] {
                        if (!figure->isVisible()) return;
                        Sprite* boom = Sprite::createWithSpriteFrameName("explosion0.png");
                        if (!boom || !figure->getParent()) return;
                        boom->setScale(kExplosionScale);
                        boom->setPosition(figure->getPosition() + Vec2(0, kExplosionAbove));
                        figure->getParent()->addChild(boom, 5);
                        GameManager::getInstance()->runAnimation(boom, "explosion", false, true);
                    });
                    auto toggle = CallFunc::create([figure] { figure->setVisible(!figure->isVisible()); });
                    figure->runAction(RepeatForever::create(
                        Sequence::create(DelayTime::create(kModeSwapSeconds), burst, toggle)));
                }
            }
            // The node only marks a position. It goes once that has been read, and the figure
            // stays because it hangs on the button.
            place->removeFromParent();
        }
    }
}

void HeroPage::onPvpModeClick(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    GameManager::getInstance()->pvpOpenDate = server->getDay();
    pvpNumber = button && button->getTag() == 0 ? 6 : 12;
    showIndicator();
    // State, flag and wait are set before the request goes out. A reply writes kPvpReplyApplied
    // into the same state, and setting it afterwards could overwrite that and leave the page
    // waiting until the time limit.
    pvpNetworkState = kPvpRankAsked;
    isPvpInfoRequested = true;
    pvpWaitSeconds = 0;
    if (pvpNumber == 6)
        server->getPvp6Rank();
    else
        server->getPvp12Rank();
}

// ---------------------------------------------------------------- the poll

void HeroPage::updatePvp(float dt) {
    // Works in a fixed order: the reply or its time-out, then weekly rewards, then, while the
    // panel is open and the clock is known, ticket refill, labels and the video ticket. The first
    // two run whether or not a panel is open.
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    if (pvpNetworkState == kPvpReplyApplied) {
        // Must come before the reply is acted on. showPvpInfo ends with update(0), which enters
        // this method again; with the state still at kPvpReplyApplied the same reply would be
        // taken up a second time.
        pvpNetworkState = kPvpReplyHandled;
        pvpWaitSeconds = -1;
        hideIndicator();
        if (isPvpInfoRequested) {
            isPvpInfoRequested = false;
            showPvpInfo(pvpNumber);
        } else if (isPvpFindMatchRequested) {
            // A match: one ticket, then the battle replaces the scene.
            const Arena& arena = arenaOf(pvpNumber);
            const std::time_t now = server->getCurrentTimeT();
            // The refill clock starts when the count leaves the maximum. With a maximum of 5,
            // going from 5 to 4 starts it, while going from 4 to 3 leaves the running hour alone.
            if (server->*arena.tickets == server->pvpTicketMax) server->*arena.refillStart = std::to_string(now);
            server->*arena.tickets -= 1;
            char body[128];
            // Count and refill start travel in one request, so the server gets a matching pair,
            // such as pvp6Ticket=4&pvp6_refill_start_time=1000.
            std::snprintf(body, sizeof body, "%s=%d&%s=%s", arena.ticketField, server->*arena.tickets,
                          arena.refillField, (server->*arena.refillStart).c_str());
            server->saveUserData(std::string(body));
            isPvpFindMatchRequested = false;
            // HeroPage::update is still on the call stack and checks this on return, so neither
            // the rest of this pass nor a later one works on the lists cleared below.
            isPollStopped = true;
            GameManager* gm = GameManager::getInstance();
            if (gm->heroPage == this) gm->heroPage = nullptr;
            gm->nextScene = 0;
            if (HelloWorld* world = gm->getWorld()) world->removeUsedAssets();
            clearVectors();
            if (gm->battleHud) {
                gm->isPvpFromBHUD = true;
                gm->battleHud = nullptr;
            }
            const int number = pvpNumber;
            Scene* scene = HelloWorld::scene(kArenaStage, number, false);
            // The world is asked for again instead of reusing the earlier pointer, because
            // HelloWorld::scene has run in between.
            if (HelloWorld* world = gm->getWorld()) world->setPvpMode(number);
            Director::getInstance()->replaceScene(scene);
            // The code below reads page state that no longer counts once the scene is replaced.
            return;
        }
    } else if (pvpNetworkState == kPvpNoOpponent) {
        // A search without an opponent costs nothing, since a ticket is taken only in the branch
        // for an applied match reply.
        pvpNetworkState = kPvpReplyHandled;
        pvpWaitSeconds = -1;
        hideIndicator();
        isPvpFindMatchRequested = false;
        showInstanceMessage(text("failed to find match"), 0);
    } else if (pvpWaitSeconds >= 0) {
        // A reply that changed nothing (or none at all) must not hold the page for good.
        pvpWaitSeconds += dt;
        if (pvpWaitSeconds >= pvpWaitLimit()) {
            log("hero arena: no usable reply in %.0f s; the wait ends", double(pvpWaitSeconds));
            pvpWaitSeconds = -1;
            // Should a reply still come after this, it finds both request flags down and only
            // hides the indicator.
            pvpNetworkState = kPvpReplyHandled;
            isPvpInfoRequested = false;
            isPvpFindMatchRequested = false;
            hideIndicator();
            showInstanceMessage(text("server fail try again"), 0);
        }
    }

    for (const Arena& arena : kArenas) {
        std::string& reward = this->*arena.reward;
        // An arena without a reward has an empty or one-character text here.
        if (reward.size() <= 1) continue;
        // Copied and cleared before it is shown, so the next frame finds nothing and the reward is
        // paid once. The stored trophies go back to 1000 at the same time, even when showPvpReward
        // then drops the text as malformed.
        const std::string taken = reward;
        reward.clear();
        storeKey::set(*arena.trophy, 1000);
        showPvpReward(taken);
    }

    Node* panel = getChildByName(kPanel);
    const std::time_t now = server->getCurrentTimeT();
    if (!panel || now < 0) return;
    // Refill while the panel is open: one ticket a frame per arena, while below the maximum.
    for (const Arena& arena : kArenas) {
        long long start = 0;
        if (!readSeconds(server->*arena.refillStart, start)) continue;
        if (server->*arena.tickets < server->pvpTicketMax && now - start >= kTicketRefillSeconds) {
            server->*arena.tickets = std::min(server->*arena.tickets + 1, server->pvpTicketMax);
            // The start moves on by exactly one hour and not to the present, so the part of an
            // hour already waited still counts. From start 1000 with 3 of 5 tickets at time 8600,
            // one frame gives 4 tickets and start 4600, the next 5 tickets and start 8200.
            server->*arena.refillStart = std::to_string(start + kTicketRefillSeconds);
        }
    }
    GameManager* gm = GameManager::getInstance();
    // The panel's tag decides which arena is shown, not pvpNumber.
    const Arena& arena = arenaOf(panel->getTag());
    const int weekLeft = server->getTimeLeftToSunday();
    layout.setPlainText(panel, "lblTimeLeft", text("time left") + ": " + gm->getTimeLeftInString(weekLeft));
    if (auto* play = find<ui::Widget>(panel, "btnPlay"))
        if (weekLeft <= kLastMinutesLock) play->setEnabled(false);
    layout.setPlainText(panel, "lblTicket",
                        std::to_string(server->*arena.tickets) + "/" + std::to_string(server->pvpTicketMax));
    const std::time_t watched = server->getTimeTFromStr(storeKey::get(*arena.lastVideo));
    // A video watched at 1000 makes the next one available from 4600; at 4000 the button is
    // disabled and shows 600 seconds left.
    const bool videoReady = watched + kTicketVideoWait <= now;
    if (auto* video = find<ui::Widget>(panel, "btnVideo")) {
        video->setEnabled(videoReady);
        if (Node* left = video->getChildByName("lblTimeLeft")) {
            left->setVisible(!videoReady);
            if (!videoReady) LayoutLookup::setNodeText(left, gm->getTimeLeftInString(int(watched + kTicketVideoWait - now)));
        }
        // The caption and ticket picture take turns with the remaining time on the same button.
        for (const char* name : {"lbl", "imgTicket"})
            if (Node* child = video->getChildByName(name)) child->setVisible(videoReady);
    }
    if (isVideoDoneForPvpTicket) {
        // The reward hook only raises the flag; the ticket is added here, once a panel is open and
        // the time is known.
        isVideoDoneForPvpTicket = false;
        storeKey::set(*arena.lastVideo, TolvaneServerManager::getStrFromTime(now));
        // Not held to the maximum, so a full count can read 6/5. The refill above does nothing
        // until the count drops below the maximum again.
        server->*arena.tickets += 1;
        server->saveUserData(std::string(arena.ticketField) + "=" + std::to_string(server->*arena.tickets));
    }
    long long start = 0;
    // Read again because the refill above may have moved the start. Without a usable start the
    // label keeps its text.
    const bool counting = readSeconds(server->*arena.refillStart, start);
    if (Node* refill = find(panel, "lblTicketTimeLeft")) {
        const bool below = server->*arena.tickets < server->pvpTicketMax;
        refill->setVisible(below);
        // With the start at 1000 and the time at 1600, 3000 seconds are left.
        if (below && counting)
            LayoutLookup::setNodeText(refill, gm->getTimeLeftInString(int(kTicketRefillSeconds - (now - start))));
    }
}

// ---------------------------------------------------------------- the panel

void HeroPage::showPvpInfo(int number) {
    // An older panel goes first, because the handlers look the panel up by name and expect to find
    // this one.
    if (Node* open = getChildByName(kPanel)) closePopup(open);
    Node* panel = ui::LayoutLoader::createNode("HeroPvpDetail.csb");
    if (!panel) {
        log("HeroPage: no layout \"HeroPvpDetail.csb\"");
        return;
    }
    const Arena& arena = arenaOf(number);
    // The poll and the play, video and ranker handlers read the arena from this tag.
    panel->setTag(arena.number);
    addChild(panel, 4);
    setAsPopup(panel);
    panel->setName(kPanel);
    const Size box = panel->getContentSize();
    panel->setPosition(Vec2(size.width / 2 - box.width / 2, size.height / 2 - box.height / 2));
    GameManager* gm = GameManager::getInstance();
    if (Node* play = layout.onClick(panel, "btnPlay", [this](Ref* b) { onPlayPvpClick(b); }))
        layout.setText(play, "lbl", "find match");
    layout.onClick(panel, "btnVideo", [this](Ref* b) { onVideoForTicketClick(b); });
    for (const char* name : {"btnClose", "imgBack"})
        if (auto* widget = layout.onClick(panel, name, [this](Ref*) {
                if (Node* open = getChildByName(kPanel)) closePopup(open);
            }))
            widget->setTouchEnabled(true);
    // The panel's inside takes touches itself, so that a tap there does not reach imgBack, which
    // closes the panel.
    if (auto* inside = find<ui::Widget>(panel, "Image_14")) inside->setTouchEnabled(true);
    if (auto* ticket = find<ui::ImageView>(panel, "imgTicket"))
        ticket->loadTexture("ticketPvp" + std::to_string(arena.number) + ".png", ui::TextureResType::PLIST);
    if (Node* title = find(panel, "btnTitle"))
        layout.setPlainText(title, "lbl", std::to_string(arena.number) + " vs " + std::to_string(arena.number));
    layout.setText(panel, "lblReward", "reward");
    layout.setText(panel, "lblRank", "top rank");
    for (int i = 0; i < kDeckCapacity; ++i) {
        Node* place = find(panel, "img_" + std::to_string(i));
        if (!place) continue;
        if (i < int(unitInfoListHeroDeck.size()))
            if (SkeletonAnimation* figure = gm->getHeroSpine(unitInfoListHeroDeck[i]->unitType)) {
                figure->setName("hero" + std::to_string(i));
                figure->setAnimation(0, "idle", true);
                // Negating the horizontal scale mirrors the figure and keeps its size.
                figure->setScaleX(-figure->getScaleX());
                figure->setPosition(place->getPosition() - Vec2(0, kFigureBelow));
                place->getParent()->addChild(figure);
            }
        place->removeFromParent();
    }
    auto* view = find<ui::ScrollView>(panel, "sv");
    auto* rowTemplate = find<ui::Widget>(panel, "btnTemp");
    if (view && rowTemplate) {
        const size_t rows = rankedRows(this, arena);
        // The content is at least as tall as the view, so a short list still starts at the top.
        // Twenty rows make 1800, with rows at y 1750, 1660 and so on downwards.
        const float h = std::max(float(rows) * kRowHeight, view->getContentSize().height);
        for (size_t i = 0; i < rows; ++i) {
            const std::string& name = (this->*arena.names)[i];
            // A skipped row leaves its gap: i is also the place shown and the index kept in the
            // tag, so the rows after it must not move up.
            if (name.size() < arena.nameMinLength) continue;
            ui::Widget* row = rowTemplate->clone();
            row->setName("row");
            // The template is hidden once the rows are built, so a clone is made visible
            // explicitly.
            row->setVisible(true);
            row->setTag(int(i));
            row->setPosition(Vec2(3, h - float(i) * kRowHeight - 50));
            row->addClickEventListener([this](Ref* b) { onRankerClick(b); });
            LayoutLookup::setNodeText(row->getChildByName("lbl"), std::to_string(i + 1) + ". " + name + "(" +
                                                                       std::to_string((this->*arena.trophies)[i]) + ")");
            view->addChild(row);
        }
        view->setInnerContainerSize(Size(view->getContentSize().width, h));
        rowTemplate->setVisible(false);
    }
    // The own rank counts from 0, so 0 is shown as place 1.
    if (Node* me = find(panel, "btnMe"))
        layout.setPlainText(me, "lbl", std::to_string(this->*arena.myRank + 1) + ". " + storeKey::get(storeKey::kPlayerName) +
                                           "(" + std::to_string(storeKey::get(*arena.trophy)) + ")");
    // Fills the time, ticket and video labels at once, so the panel does not show the layout's
    // texts for a frame.
    update(0);
}

void HeroPage::onPlayPvpClick(Ref* sender) {
    buttonLock::lock(sender);
    Node* panel = getChildByName(kPanel);
    if (!panel) return;
    const Arena& arena = arenaOf(panel->getTag());
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    // Only checks that a ticket is there; updatePvp takes it when the match is found.
    if (server->*arena.tickets < 1) {
        showInstanceMessage(text("not enough ticket"), 0);
        return;
    }
    showIndicator();
    // updatePvp charges the ticket and starts the battle by this number, so it has to follow the
    // open panel. Like the flag and the wait, it is set before the request is sent.
    pvpNumber = arena.number;
    isPvpFindMatchRequested = true;
    pvpWaitSeconds = 0;
    if (arena.number == 6)
        server->findMatchForPvp6();
    else
        server->findMatchForPvp12();
}

void HeroPage::onVideoForTicketClick(Ref* sender) {
    buttonLock::lock(sender);
    Node* panel = getChildByName(kPanel);
    if (!panel) return;
    // Only starts the video. The ticket follows when the reward hook sets isVideoDoneForPvpTicket
    // and the poll sees it.
    GameManager::getInstance()->showVideo(panel->getTag() == 12 ? kTicketVideo12 : kTicketVideo6);
}

void HeroPage::onRankerClick(Ref* sender) {
    auto* row = dynamic_cast<Node*>(sender);
    Node* panel = getChildByName(kPanel);
    if (!row || !panel) return;
    const Arena& arena = arenaOf(panel->getTag());
    const int index = row->getTag();
    // Checked against the lists as they are now, since they may have been replaced or shortened
    // after the row was built. Passing this makes the index valid for both the name and the deck
    // below.
    if (index < 0 || size_t(index) >= rankedRows(this, arena)) return;
    Node* popup = openPopup("PvpRankerInfo.csb", "pvpRankerInfo", 4);
    if (!popup) return;
    layout.onClick(popup, "btnClose", [this](Ref*) {
        if (Node* open = getChildByName("pvpRankerInfo")) closePopup(open);
    });
    layout.setPlainText(popup, "lblName", std::to_string(index + 1) + ". " + (this->*arena.names)[index]);
    GameManager* gm = GameManager::getInstance();
    const std::vector<UnitInfo> heroes = deckHeroes((this->*arena.decks)[index]);
    for (size_t k = 0; k < heroes.size(); ++k) {
        Node* place = find(popup, "img_" + std::to_string(k));
        if (!place) continue;
        if (SkeletonAnimation* figure = gm->getHeroSpine(heroes[k].unitType)) {
            figure->setName("hero" + std::to_string(k));
            figure->setAnimation(0, "idle", true);
            figure->setPosition(place->getPosition() - Vec2(0, kFigureBelow));
            place->getParent()->addChild(figure);
        }
        // Unlike in the panel and the mode popup, the place node stays here, because it carries
        // the rank colour behind the figure.
        place->setColor(getRankColor(heroes[k].rank));
        layout.setPlainText(popup, "lblLevel_" + std::to_string(k), "LV." + std::to_string(heroes[k].level + 1));
    }
}

// ---------------------------------------------------------------- the weekly reward

void HeroPage::showPvpReward(const std::string& strReward) {
    const std::vector<std::string> fields = splitFields(strReward, "_");
    int rank = 0, total = 0, trophies = 0;
    // Everything is checked before anything is paid. "3_200_1240" reads as place 3 of 200 players
    // with 1240 trophies, which is 1.5 percent and pays 200 gems and 2 gold keys.
    if (fields.size() != 3 || !parseWholeInt(fields[0], rank, false) || !parseWholeInt(fields[1], total, false) ||
        !parseWholeInt(fields[2], trophies) || total <= 0) {
        log("hero arena reward \"%s\" is not place_players_trophies with players above 0; dropped", strReward.c_str());
        return;
    }
    GameManager* gm = GameManager::getInstance();
    Node* popup = ui::LayoutLoader::createNodeWithVisibleSize("PvpReward.csb");
    if (popup) {
        addChild(popup, kRewardZOrder);
        setAsPopup(popup);
        popup->setTag(-1);
        popup->setName("pvpReward");
        if (Node* panel = find(popup, "imgPanel")) {
            // The panel grows from a tenth of its size to slightly too large, dips below and
            // settles at 1, within 0.3 seconds.
            panel->setScale(0.1f);
            panel->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.05f, 0.95f),
                                              ScaleTo::create(0.05f, 1.0f)));
            gm->addGlowBack(panel);
        }
        layout.onClick(popup, "btnOk", [this](Ref*) {
            if (Node* open = getChildByName("pvpReward")) closePopup(open);
        });
        layout.setText(popup, "lblTitle", "result");
        layout.setText(popup, "lblReward", "reward");
        layout.setPlainText(popup, "lblTrophy", fields[2]);
        layout.setPlainText(popup, "lblRank", "No." + std::to_string(rank) + " / " + std::to_string(total));
    }
    const RewardTier& tier = rewardTierFor(rank, total);
    if (popup) {
        layout.setPlainText(popup, "lblGem", std::to_string(tier.gems));
        layout.setPlainText(popup, "lblKey", std::to_string(tier.keys));
        // The layout's own key picture stays for a tier without gold keys.
        if (tier.goldKeys)
            if (auto* key = find<ui::ImageView>(popup, "imgKey"))
                key->loadTexture("keyGold.png", ui::TextureResType::PLIST);
    }
    // The payment stands outside the popup checks, so the player gets keys and gems even when the
    // layout could not be loaded.
    if (tier.goldKeys)
        gm->addGoldKey(tier.keys);
    else
        gm->addWoodKey(tier.keys);
    gm->addGem(tier.gems);
    // Sends the new total and not the amount won, so it has to follow addGem.
    TolvaneServerManager::getInstance()->saveUserData("gem=" + std::to_string(gm->getGem()));
}
