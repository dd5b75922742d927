// The pieces of a command batch: a code letter glued to its first field (the
// unit ids), then its other fields, each after "_" and each a decimal int.
// One table serves the writer and the reader, so what one side writes the
// other reads back field for field. Codes without fields travel as the letter
// alone; the reader keeps such a piece's letter and nothing else.
#include <cstdio>
#include <cstring>

#include "base/Log.h"
#include "battle/FieldText.h"
#include "net/MultiplayManager.h"

using namespace engine;

namespace {

// The fields of a code after its letter, in wire order:
//   i  sourceIDs (the text glued to the letter)
//   I  sourceIDs, which is also the targetID and must be a number
//   t  targetID    0-3  value0 .. value3    s  startTime
struct PieceLayout {
    char code;
    const char* fields;
};
const PieceLayout kLayouts[] = {
    {'9', "i012s"},  // createdUnit: type, x, y
    {'4', "i01s"},   // moveUnit: x, y
    {'m', "i01s"},   // moveAndAttackTo
    {'i', "i01s"},   // enemyMoveAndAttackTo
    {'h', "i01s"},   // read like "i"; no sender writes it
    {'j', "its"},    // attackTarget
    {'b', "its"},    // gatherGold: the mine
    {'d', "its"},    // gatherTree: the tree
    {'6', "i012s"},  // workerBuilding: building type, tile x, tile y
    {'8', "i012s"},  // killedUnit: attacker, x, y
    {'v', "i012s"},  // deadUnit
    {'t', "i0123s"}, // cutTree: worker, x, y, the worker's drop-off
    {'c', "i0s"},    // returnGold: the worker's building
    {'e', "i0s"},    // returnLumber
    {'g', "i01"}, {'k', "i01"}, {'l', "it"},  // read only
    {'5', "I0"},     // read only: the ids field is also the target
};

const PieceLayout* layoutOf(char code) {
    for (const PieceLayout& layout : kLayouts)
        if (layout.code == code) return &layout;
    return nullptr;
}

// The number member of `msg` that a layout letter names ("s" the start time).
template <class M>  // Msg or const Msg
auto numberField(M& msg, char field) -> decltype(&msg.targetID) {
    switch (field) {
        case 't': return &msg.targetID;
        case '0': return &msg.value0;
        case '1': return &msg.value1;
        case '2': return &msg.value2;
        case '3': return &msg.value3;
    }
    return &msg.startTime;
}

// The quick match carries its text in place of the ids and has no other field; so does the
// lockstep mark, whose text the mark's own writer and reader spell.
constexpr char kQuickMatchCode = 'a';
constexpr char kMarkCode = 'z';
constexpr char kOutOfStepCode = 'x';
constexpr size_t kHashDigits = 8;

}  // namespace

bool MultiplayManager::readDecimal(const std::string& text, int& value) { return parseWholeInt(text, value); }

std::string MultiplayManager::writePiece(const Msg& msg) {
    if (msg.msgType.empty()) return std::string();
    const char code = msg.msgType[0];
    std::string piece(1, code);
    if (code == kQuickMatchCode || code == kMarkCode || code == kOutOfStepCode) return piece + msg.sourceIDs;
    const PieceLayout* layout = layoutOf(code);
    if (!layout) return piece;
    for (const char* field = layout->fields; *field; ++field) {
        if (*field == 'i' || *field == 'I') {
            piece += msg.sourceIDs;
            continue;
        }
        piece += '_';
        piece += std::to_string(*numberField(msg, *field));
    }
    return piece;
}

std::vector<std::string> MultiplayManager::writeBatch(const std::list<Msg>& queue) {
    std::vector<std::string> frames;
    std::string frame;
    size_t pieces = 0;
    for (const Msg& msg : queue) {
        const std::string piece = writePiece(msg);
        if (piece.empty()) continue;
        // A batch the peer would refuse is split: each part is read the same way, in order.
        if (pieces > 0 && (pieces == kMaxPiecesPerFrame || frame.size() + 1 + piece.size() > kMaxFrameBytes)) {
            frames.push_back(std::move(frame));
            frame.clear();
            pieces = 0;
        }
        if (pieces > 0) frame += '/';
        frame += piece;
        ++pieces;
    }
    if (pieces > 0) frames.push_back(std::move(frame));
    return frames;
}

bool MultiplayManager::readPiece(const std::string& piece, Msg& msg, std::string& why) {
    msg = Msg();
    if (piece.empty()) {
        why = "empty";
        return false;
    }
    msg.msgType = piece.substr(0, 1);
    const PieceLayout* layout = layoutOf(piece[0]);
    if (!layout) return true;  // a code without fields: its letter alone

    const std::vector<std::string> fields = splitFields(piece.substr(1), "_");
    const size_t wanted = std::strlen(layout->fields);
    if (fields.size() != wanted) {
        why = std::to_string(fields.size()) + " fields where code \"" + msg.msgType + "\" carries " +
              std::to_string(wanted);
        return false;
    }
    for (size_t i = 0; i < wanted; ++i) {
        const char field = layout->fields[i];
        if (field == 'i' || field == 'I') {
            msg.sourceIDs = fields[i];
            if (field == 'I' && !readDecimal(fields[i], msg.targetID)) {
                why = "the ids field \"" + fields[i] + "\" is not a decimal int";
                return false;
            }
            continue;
        }
        if (!readDecimal(fields[i], *numberField(msg, field))) {
            why = "field " + std::to_string(i) + " \"" + fields[i] + "\" is not a decimal int";
            return false;
        }
    }
    return true;
}

std::string MultiplayManager::writeMark(int frame, int hashedFrame, uint32_t hash) {
    char text[48];
    std::snprintf(text, sizeof text, "%c%d_%d_%08x", kMarkCode, frame, hashedFrame, hash);
    return text;
}

namespace {

// The fields after `code` of a piece of frames and one hash last (8 hex digits), read strictly:
// every frame a decimal int of -1 or more.
bool readFramesAndHash(const std::string& piece, char code, const char* what, std::vector<int*> frames,
                       uint32_t& hash, std::string& why) {
    if (piece.empty() || piece[0] != code) {
        why = std::string("not ") + what;
        return false;
    }
    const std::vector<std::string> fields = splitFields(piece.substr(1), "_");
    if (fields.size() != frames.size() + 1) {
        why = std::to_string(fields.size()) + " fields where " + what + " carries " + std::to_string(frames.size() + 1);
        return false;
    }
    for (size_t i = 0; i < frames.size(); ++i)
        if (!MultiplayManager::readDecimal(fields[i], *frames[i])) {
            why = "a frame is no number";
            return false;
        }
    const std::string& digits = fields.back();
    if (digits.size() != kHashDigits || digits.find_first_not_of("0123456789abcdef") != std::string::npos) {
        why = "the hash is not 8 hex digits";
        return false;
    }
    for (int* frame : frames)
        if (*frame < -1) {
            why = "a frame before the first";
            return false;
        }
    hash = uint32_t(std::stoul(digits, nullptr, 16));
    return true;
}

}  // namespace

bool MultiplayManager::readMark(const std::string& piece, PeerMark& mark, std::string& why) {
    mark = PeerMark();
    uint32_t hash = 0;
    if (!readFramesAndHash(piece, kMarkCode, "a mark", {&mark.frame, &mark.hashedFrame}, hash, why)) {
        mark = PeerMark();
        return false;
    }
    mark.hash = hash;
    mark.known = true;
    return true;
}

std::string MultiplayManager::writeOutOfStep(int frame, uint32_t hash) {
    char text[32];
    std::snprintf(text, sizeof text, "%c%d_%08x", kOutOfStepCode, frame, hash);
    return text;
}

bool MultiplayManager::readOutOfStep(const std::string& piece, int& frame, uint32_t& hash, std::string& why) {
    frame = -1;
    hash = 0;
    if (readFramesAndHash(piece, kOutOfStepCode, "an out-of-step notice", {&frame}, hash, why)) return true;
    frame = -1;
    hash = 0;
    return false;
}
