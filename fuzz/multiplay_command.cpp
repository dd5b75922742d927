// Multiplay commands from the peer: a line "code,ids,target,v0,v1,v2,v3,frame"
// read into a Msg (numbers clamped to int) and checked against small worlds of
// a few units, at the start of a match and late in one, for every race.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "CommandLine.h"
#include "FuzzSupport.h"
#include "battle/PeerCommandCheck.h"

namespace {

struct Unit {
    int id, type;
};
const Unit kOpponent[] = {{1, 0}, {2, 45}, {3, 23}, {4, 7}, {5, 29}};
const Unit kOwn[] = {{5, 1}, {6, 0}, {7, 12}};

class SmallWorld : public PeerCommandWorld {
public:
    SmallWorld(int frame, int race) : now(frame), race(race) {}
    int frame() const override { return now; }
    int mapWidth() const override { return 2000; }
    int mapHeight() const override { return 1500; }
    engine::Size tiles() const override { return engine::Size(40, 30); }
    int opponentRace() const override { return race; }
    size_t unitsNamed(bool opponent, const std::vector<int>& ids) const override {
        size_t n = 0;
        for (const Unit& u : opponent ? std::vector<Unit>(std::begin(kOpponent), std::end(kOpponent))
                                      : std::vector<Unit>(std::begin(kOwn), std::end(kOwn)))
            n += std::find(ids.begin(), ids.end(), u.id) != ids.end();
        return n;
    }
    std::optional<int> unitType(bool opponent, int id) const override {
        for (const Unit& u : opponent ? std::vector<Unit>(std::begin(kOpponent), std::end(kOpponent))
                                      : std::vector<Unit>(std::begin(kOwn), std::end(kOwn)))
            if (u.id == id) return u.type;
        return std::nullopt;
    }
    bool opponentPending(int id) const override { return id == 9; }

private:
    int now, race;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    std::vector<std::string> f;
    Msg msg = fuzz::readCommandLine(fuzz::text(data, size), f);
    msg.startTime = int(fuzz::clampedNumber(f[7]));
    for (int frame : {0, 100000, INT_MAX - 1000})
        for (int race : {0, 1, -1}) {
            const PeerCommandVerdict v = checkPeerCommand(msg, SmallWorld(frame, race));
            if (!v.accepted) {
                if (!v.why || !*v.why) __builtin_trap();  // a refusal always says why
                continue;
            }
            // The executors index the first id of every command that names units.
            const std::string& code = msg.msgType;
            const bool namesUnits = code == "4" || code == "m" || code == "j" || code == "9" || code == "b" ||
                                    code == "d" || code == "6" || code == "8" || code == "v" || code == "t";
            if (namesUnits && v.ids.empty()) __builtin_trap();
            if (msg.startTime < 0) __builtin_trap();
        }
    return 0;
}
