/*
 * Turns a JSON layout into a tree of nodes and widgets. createNode finds and reads the file, and
 * createNodeFromString checks the document as a whole and hands its "root" object to a Builder.
 * The Builder makes each node from its "type", applies looks, geometry and widget state in that
 * order, then builds the children recursively. A fault in the document's frame refuses the whole
 * file, while a bad value inside a node is logged and skipped so the rest still loads. The readers
 * work on the Builder's current object, so a node must be read in full before its children are
 * built.
 */
#include "ui/LayoutLoader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Log.h"
#include "core/Director.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "storage/FileUtils.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/ListView.h"
#include "ui/LoadingBar.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"
#include "ui/TextField.h"
#include "ui/UIHelper.h"
#include "ui/Widget.h"

namespace engine::ui {

namespace {

using Value = rapidjson::Value;

// Sizes and positions beyond this are not a layout but a broken file.
constexpr float kMaxCoordinate = 1e6f;

// Pairs a "type" name from the file with the function that creates the node.
struct NodeKind {
    const char* name;
    Node* (*make)();
};

// Names are matched exactly, including case; "Layer" and "Panel" both give a Layout. The explicit
// Node* return type lets each lambda convert to the plain function pointer in NodeKind. A new type
// needs a row here and, for keys of its own, a branch in applyLooks.
const NodeKind kNodeKinds[] = {
    {"Node", [] { return Node::create(); }},
    {"Sprite", []() -> Node* { return Sprite::create(); }},
    {"Layer", []() -> Node* { return Layout::create(); }},
    {"Panel", []() -> Node* { return Layout::create(); }},
    {"Button", []() -> Node* { return Button::create(); }},
    {"Text", []() -> Node* { return Text::create(); }},
    {"TextBMFont", []() -> Node* { return TextBMFont::create(); }},
    {"ImageView", []() -> Node* { return ImageView::create(); }},
    {"ScrollView", []() -> Node* { return ScrollView::create(); }},
    {"ListView", []() -> Node* { return ListView::create(); }},
    {"TextField", []() -> Node* { return TextField::create(); }},
    {"LoadingBar", []() -> Node* { return LoadingBar::create(); }},
    {"CheckBox", []() -> Node* { return CheckBox::create(); }},
    {"Slider", []() -> Node* { return Slider::create(); }},
};

// One row of a table that readEnum uses twice: to match the text and to list the accepted words in
// its complaint.
template <class E>
struct EnumName {
    const char* name;
    E value;
};

const EnumName<TextHAlignment> kHAligns[] = {
    {"left", TextHAlignment::LEFT}, {"center", TextHAlignment::CENTER}, {"right", TextHAlignment::RIGHT}};
const EnumName<TextVAlignment> kVAligns[] = {
    {"top", TextVAlignment::TOP}, {"center", TextVAlignment::CENTER}, {"bottom", TextVAlignment::BOTTOM}};
const EnumName<ScrollView::Direction> kDirections[] = {{"none", ScrollView::Direction::NONE},
                                                       {"vertical", ScrollView::Direction::VERTICAL},
                                                       {"horizontal", ScrollView::Direction::HORIZONTAL},
                                                       {"both", ScrollView::Direction::BOTH}};
// "center" centres horizontally and "middle" vertically, since one word cannot stand for both.
const EnumName<ListView::Gravity> kGravities[] = {{"left", ListView::Gravity::LEFT},
                                                  {"right", ListView::Gravity::RIGHT},
                                                  {"center", ListView::Gravity::CENTER_HORIZONTAL},
                                                  {"top", ListView::Gravity::TOP},
                                                  {"bottom", ListView::Gravity::BOTTOM},
                                                  {"middle", ListView::Gravity::CENTER_VERTICAL}};
const EnumName<LoadingBar::Direction> kBarDirections[] = {{"left", LoadingBar::Direction::LEFT},
                                                          {"right", LoadingBar::Direction::RIGHT}};

// A picture's name and where to find it: LOCAL for an image file, PLIST for a sprite frame.
struct Picture {
    std::string name;
    TextureResType type = TextureResType::LOCAL;
};

// Builds one file's tree; every complaint names the file and the node's path.
class Builder {
public:
    // Use one Builder per file, because the node count runs over the whole tree.
    explicit Builder(const std::string& source) : _source(source) {}

    // Returns null for a node that is skipped, and the parent's loop then carries on with the next
    // child.
    Node* build(const Value& object, const std::string& path, int depth) {
        if (!object.IsObject()) {
            complain(path, "a node must be an object; skipped");
            return nullptr;
        }
        // The root has depth 0, so a node at exactly kMaxDepth is still built and its children are
        // refused. This bounds the recursion of build.
        if (depth > LayoutLoader::kMaxDepth) {
            complain(path, "nested deeper than " + std::to_string(LayoutLoader::kMaxDepth) + "; skipped");
            return nullptr;
        }
        // The count also rises for refused nodes, so the equality below holds once per file and
        // the limit is reported a single time instead of once for each node left over.
        if (++_nodes > LayoutLoader::kMaxNodes) {
            if (_nodes == LayoutLoader::kMaxNodes + 1)
                complain(path, "more than " + std::to_string(LayoutLoader::kMaxNodes) + " nodes; the rest skipped");
            return nullptr;
        }
        // The readers take their object and path from these two members. Building a child
        // overwrites them, and they are not restored afterwards, so nothing of this node may be
        // read through member() after the child loop.
        _object = &object;
        _path = path;
        Node* node = make();
        if (!node) return nullptr;
        // Looks come before geometry because loading a picture can change a widget's size, as
        // ImageView::loadTexture does; an explicit "size" applied afterwards then has the last
        // word.
        applyLooks(node);
        applyGeometry(node);
        applyWidgetState(node);

        // Fetched before the loop while _object is still this node. The pointer leads into the
        // parsed document, so it stays good while children are built.
        const Value* children = member("children");
        if (children && !children->IsArray()) {
            complain(path, "\"children\" must be an array; ignored");
        } else if (children) {
            // The index counts array entries, skipped ones included, so "#2" in a message is the
            // third entry in the file.
            for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
                const Value& childObject = (*children)[i];
                std::string childPath = path + "/" + childName(childObject, i);
                Node* child = build(childObject, childPath, depth + 1);
                if (!child) continue;
                attach(node, child);
            }
        }
        // The items went in one at a time; the list is laid out once here, when they are all
        // present.
        if (auto* list = dynamic_cast<ListView*>(node)) list->doLayout();
        return node;
    }

private:
    // ------------------------------------------------------------ reading members

    const Value* member(const char* key) const {
        // Gives null for an absent key, which the readers treat as "not set" without complaint.
        // _object must be a JSON object, as FindMember requires one.
        auto it = _object->FindMember(key);
        return it == _object->MemberEnd() ? nullptr : &it->value;
    }

    // Takes the path as an argument because build also complains about nodes that are not the
    // current one.
    void complain(const std::string& path, const std::string& message) const {
        log("LayoutLoader: %s: %s: %s", _source.c_str(), path.c_str(), message.c_str());
    }
    // For a wrong value under the current node. Callers must then leave their setting untouched,
    // as the message says "ignored".
    void bad(const char* key, const char* expected) const {
        complain(_path, std::string("\"") + key + "\" must be " + expected + "; ignored");
    }

    // Gives the last part of a node's path: a child named "ok" becomes "root/ok", and an unnamed
    // fourth child becomes "root/#3". An empty or non-string name counts as unnamed.
    static std::string childName(const Value& object, rapidjson::SizeType index) {
        if (object.IsObject()) {
            auto it = object.FindMember("name");
            if (it != object.MemberEnd() && it->value.IsString() && it->value.GetStringLength() > 0)
                return it->value.GetString();
        }
        return "#" + std::to_string(index);
    }

    // The type test has to come first, since GetDouble may only be called on a number.
    static bool finite(const Value& v) { return v.IsNumber() && std::isfinite(v.GetDouble()); }

    // Returns true only when out was written; an absent and a refused value both give false. The
    // other readers follow the same rule, which is why callers can pass variables they have not
    // initialised and use them only on true.
    bool readFloat(const char* key, float& out, float min = -kMaxCoordinate, float max = kMaxCoordinate) const {
        const Value* v = member(key);
        if (!v) return false;
        // The range is checked on the double, before narrowing, so a value such as 1e300 never
        // reaches the cast to float.
        if (!finite(*v) || v->GetDouble() < min || v->GetDouble() > max) {
            bad(key, ("a number from " + std::to_string(min) + " to " + std::to_string(max)).c_str());
            return false;
        }
        out = static_cast<float>(v->GetDouble());
        return true;
    }

    bool readInt(const char* key, int& out) const {
        const Value* v = member(key);
        if (!v) return false;
        // Accepts whole-number literals that fit an int: 3 passes, while 3.0 and 3000000000 are
        // refused.
        if (!v->IsInt()) {
            bad(key, "an integer");
            return false;
        }
        out = v->GetInt();
        return true;
    }

    bool readBool(const char* key, bool& out) const {
        const Value* v = member(key);
        if (!v) return false;
        // Only true and false count; 1 or "true" is refused.
        if (!v->IsBool()) {
            bad(key, "true or false");
            return false;
        }
        out = v->GetBool();
        return true;
    }

    bool readString(const char* key, std::string& out) const {
        const Value* v = member(key);
        if (!v) return false;
        if (!v->IsString()) {
            bad(key, "a string");
            return false;
        }
        // Copying by length keeps text that contains a zero character, which a plain C string copy
        // would cut short.
        out.assign(v->GetString(), v->GetStringLength());
        return true;
    }

    // An array of `n` finite numbers within [min, max].
    bool readNumbers(const char* key, float* out, rapidjson::SizeType n, float min, float max,
                     const char* expected) const {
        const Value* v = member(key);
        if (!v) return false;
        // Size may only be asked of an array, so the order of the two tests matters. Too long is
        // refused just like too short.
        if (!v->IsArray() || v->Size() != n) {
            bad(key, expected);
            return false;
        }
        // All elements are checked before the first is written, so a failure never leaves out half
        // filled.
        for (rapidjson::SizeType i = 0; i < n; ++i) {
            const Value& e = (*v)[i];
            if (!finite(e) || e.GetDouble() < min || e.GetDouble() > max) {
                bad(key, expected);
                return false;
            }
        }
        for (rapidjson::SizeType i = 0; i < n; ++i) out[i] = static_cast<float>((*v)[i].GetDouble());
        return true;
    }

    bool readVec2(const char* key, Vec2& out) const {
        float xy[2];
        if (!readNumbers(key, xy, 2, -kMaxCoordinate, kMaxCoordinate, "[x, y]")) return false;
        out = Vec2(xy[0], xy[1]);
        return true;
    }

    bool readSize(const char* key, Size& out) const {
        float wh[2];
        // The minimum of 0 rules out negative sizes; offsets that may be negative have to go
        // through readVec2.
        if (!readNumbers(key, wh, 2, 0, kMaxCoordinate, "[width, height], neither negative")) return false;
        out = Size(wh[0], wh[1]);
        return true;
    }

    bool readRect(const char* key, Rect& out) const {
        float r[4];
        if (!readNumbers(key, r, 4, 0, kMaxCoordinate, "[x, y, width, height], none negative")) return false;
        out = Rect(r[0], r[1], r[2], r[3]);
        return true;
    }

    bool readColor3(const char* key, Color3B& out) const {
        float c[3];
        if (!readNumbers(key, c, 3, 0, 255, "[r, g, b] from 0 to 255")) return false;
        // Fractions are cut off, so 127.9 becomes 127. The range check above keeps the conversion
        // within a byte.
        out = Color3B(uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]));
        return true;
    }

    // [r, g, b] or [r, g, b, a].
    bool readColor4(const char* key, Color4B& out) const {
        const Value* v = member(key);
        if (!v) return false;
        // Alpha starts at 255, so a colour of three numbers is opaque.
        float c[4] = {0, 0, 0, 255};
        rapidjson::SizeType n = v->IsArray() ? v->Size() : 0;
        // The length is passed on as n, so readNumbers accepts either form. Testing for 3 or 4
        // first keeps it within the four elements of c.
        if ((n != 3 && n != 4) || !readNumbers(key, c, n, 0, 255, "[r, g, b] or [r, g, b, a] from 0 to 255")) {
            // readNumbers has already complained about bad elements. Only a wrong length or type,
            // for which it was not called, is reported here, so each mistake gives one message.
            if (n != 3 && n != 4) bad(key, "[r, g, b] or [r, g, b, a] from 0 to 255");
            return false;
        }
        out = Color4B(uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]), uint8_t(c[3]));
        return true;
    }

    // "file.png", {"file": "file.png"} or {"frame": "frame.png"}.
    bool readPicture(const char* key, Picture& out) const {
        const Value* v = member(key);
        if (!v) return false;
        if (v->IsString()) {
            out = {v->GetString(), TextureResType::LOCAL};
            return true;
        }
        if (v->IsObject()) {
            // When both keys are present, "frame" wins. A "frame" that is not a string is passed
            // over and "file" gets its chance.
            auto frame = v->FindMember("frame");
            if (frame != v->MemberEnd() && frame->value.IsString()) {
                out = {frame->value.GetString(), TextureResType::PLIST};
                return true;
            }
            auto file = v->FindMember("file");
            if (file != v->MemberEnd() && file->value.IsString()) {
                out = {file->value.GetString(), TextureResType::LOCAL};
                return true;
            }
        }
        bad(key, "an image file name or {\"frame\": name}");
        return false;
    }

    // N is deduced from the table, so tables can grow without a count to keep in step. Matching is
    // exact and case-sensitive.
    template <class E, size_t N>
    bool readEnum(const char* key, const EnumName<E> (&table)[N], E& out) const {
        std::string text;
        // A value that is not a string has been reported by readString already, so nothing is
        // added here.
        if (!readString(key, text)) return false;
        for (const auto& entry : table)
            if (text == entry.name) {
                out = entry.value;
                return true;
            }
        // For kHAligns this reads: one of "left" "center" "right".
        std::string expected = "one of";
        for (const auto& entry : table) expected += std::string(" \"") + entry.name + "\"";
        bad(key, expected.c_str());
        return false;
    }

    // ------------------------------------------------------------ building

    Node* make() const {
        // A node without "type" is a plain Node and draws no complaint; a type that is not a
        // string is built the same way but reported.
        std::string type = "Node";
        const Value* t = member("type");
        if (t && t->IsString()) type = t->GetString();
        else if (t) complain(_path, "\"type\" must be a string; built as a plain Node");
        for (const NodeKind& kind : kNodeKinds)
            if (type == kind.name) return kind.make();
        // Falling back to a plain Node keeps the position and the children of an unknown type in
        // the tree.
        complain(_path, "unknown node type \"" + type + "\"; built as a plain Node");
        return Node::create();
    }

    // Applies the keys that belong to one node type. The first matching cast wins, so a class
    // derived from another one listed here must be tested before its base. ScrollView and ListView
    // go through the Layout branch, where applyLayout casts further, and a plain Node matches
    // nothing.
    void applyLooks(Node* node) const {
        Picture picture;
        if (auto* button = dynamic_cast<Button*>(node)) {
            applyNineSlice(button);
            if (readPicture("normal", picture)) button->loadTextureNormal(picture.name, picture.type);
            if (readPicture("pressed", picture)) button->loadTexturePressed(picture.name, picture.type);
            if (readPicture("disabled", picture)) button->loadTextureDisabled(picture.name, picture.type);
            std::string text;
            float number;
            Color3B color;
            bool flag;
            if (readString("titleFont", text)) button->setTitleFontName(text);
            if (readFloat("titleFontSize", number, 1, 1000)) button->setTitleFontSize(number);
            if (readString("title", text)) button->setTitleText(text);
            if (readColor3("titleColor", color)) button->setTitleColor(color);
            if (readFloat("zoomScale", number, -1, 10)) button->setZoomScale(number);
            if (readBool("pressedAction", flag)) button->setPressedActionEnabled(flag);
        } else if (auto* text = dynamic_cast<Text*>(node)) {
            applyText(text);
        } else if (auto* bm = dynamic_cast<TextBMFont*>(node)) {
            std::string s;
            if (readString("fntFile", s)) bm->setFntFile(s);
            if (readString("text", s)) bm->setString(s);
        } else if (auto* image = dynamic_cast<ImageView*>(node)) {
            // Nine-slice is set before the picture: turning it on clears the image's _ignoreSize,
            // which has to happen before loadTexture adapts the size.
            applyNineSlice(image);
            if (readPicture("image", picture)) image->loadTexture(picture.name, picture.type);
        } else if (auto* field = dynamic_cast<TextField*>(node)) {
            applyTextField(field);
        } else if (auto* bar = dynamic_cast<LoadingBar*>(node)) {
            LoadingBar::Direction direction;
            float percent;
            bool flag;
            if (readBool("scale9", flag)) bar->setScale9Enabled(flag);
            if (readPicture("image", picture)) bar->loadTexture(picture.name, picture.type);
            if (readEnum("direction", kBarDirections, direction)) bar->setDirection(direction);
            if (readFloat("percent", percent, 0, 100)) bar->setPercent(percent);
        } else if (auto* box = dynamic_cast<CheckBox*>(node)) {
            if (readPicture("background", picture)) box->loadTextureBackGround(picture.name, picture.type);
            if (readPicture("backgroundSelected", picture))
                box->loadTextureBackGroundSelected(picture.name, picture.type);
            if (readPicture("cross", picture)) box->loadTextureFrontCross(picture.name, picture.type);
            if (readPicture("backgroundDisabled", picture))
                box->loadTextureBackGroundDisabled(picture.name, picture.type);
            if (readPicture("crossDisabled", picture)) box->loadTextureFrontCrossDisabled(picture.name, picture.type);
            bool selected;
            // setSelected sends no event, so loading a selected box does not look like a click.
            if (readBool("selected", selected)) box->setSelected(selected);
        } else if (auto* slider = dynamic_cast<Slider*>(node)) {
            if (readPicture("bar", picture)) slider->loadBarTexture(picture.name, picture.type);
            if (readPicture("progressBar", picture)) slider->loadProgressBarTexture(picture.name, picture.type);
            if (readPicture("ball", picture)) slider->loadSlidBallTextureNormal(picture.name, picture.type);
            int percent;
            // A slider's percent must be a whole number: 50.5 is refused here, though a loading
            // bar takes it.
            if (readInt("percent", percent)) slider->setPercent(percent);
        } else if (auto* layout = dynamic_cast<Layout*>(node)) {
            applyLayout(layout);
        } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
            if (readPicture("image", picture)) {
                if (picture.type == TextureResType::PLIST)
                    sprite->setSpriteFrame(picture.name);  // unknown frame: logged, placeholder below
                else
                    sprite->setTexture(picture.name);
            }
            // A sprite without an "image" key also gets here; picture.name is then still empty and
            // "(none)" is used for the lookup. Only the texture is taken from the second sprite,
            // so this node keeps its identity.
            if (!sprite->getTexture()) {
                // No picture or an unknown frame: a visible placeholder rather than nothing.
                Sprite* placeholder = Sprite::createWithSpriteFrameName(picture.name.empty() ? "(none)" : picture.name);
                if (placeholder && placeholder->getTexture()) sprite->setTexture(placeholder->getTexture());
            }
            bool flag;
            if (readBool("flipX", flag)) sprite->setFlippedX(flag);
            if (readBool("flipY", flag)) sprite->setFlippedY(flag);
        }
    }

    // Works for any W with these two setters. Each key is read on its own, so insets can be given
    // while nine-slice is off.
    template <class W>
    void applyNineSlice(W* widget) const {
        bool scale9;
        Rect insets;
        if (readBool("scale9", scale9)) widget->setScale9Enabled(scale9);
        if (readRect("capInsets", insets)) widget->setCapInsets(insets);
    }

    void applyText(Text* text) const {
        std::string s;
        float number;
        Color4B color;
        TextHAlignment h;
        TextVAlignment v;
        if (readString("font", s)) text->setFontName(s);
        if (readFloat("fontSize", number, 1, 1000)) text->setFontSize(number);
        if (readString("text", s)) text->setString(s);
        if (readColor4("textColor", color)) text->setTextColor(color);
        if (readEnum("hAlign", kHAligns, h)) text->setTextHorizontalAlignment(h);
        if (readEnum("vAlign", kVAligns, v)) text->setTextVerticalAlignment(v);
        if (readFloat("fitWidth", number, 0, 100000)) text->setFitWidth(number);
        // The setters go in as lambdas, so applyEffects parses the keys without depending on the
        // widget's class.
        applyEffects([&](const Color4B& c, int size) { text->enableOutline(c, size); },
                     [&](const Color4B& c, const Size& offset, int blur) { text->enableShadow(c, offset, blur); });
    }

    template <class Outline, class Shadow>
    void applyEffects(Outline outline, Shadow shadow) const {
        if (const Value* o = member("outline")) {
            // Constructing sub only stores the object's address, so it may come before the type
            // test. Its readers may not, because member() needs an object.
            Builder sub(*this, *o);
            // Defaults for missing or refused keys: an empty object gives a black outline of size
            // 1.
            Color4B color = Color4B::BLACK;
            int size = 1;
            if (!o->IsObject()) {
                bad("outline", "{\"color\": [r, g, b, a], \"size\": n}");
            } else {
                sub.readColor4("color", color);
                sub.readInt("size", size);
                // The size is checked after reading, so 0 or 101 drops the whole outline with a
                // complaint, whereas a bad colour only falls back to black.
                if (size > 0 && size <= 100) outline(color, size);
                else bad("outline", "an object with a size from 1 to 100");
            }
        }
        if (const Value* s = member("shadow")) {
            if (!s->IsObject()) {
                bad("shadow", "{\"color\": [r, g, b, a], \"offset\": [x, y], \"blur\": n}");
            } else {
                Builder sub(*this, *s);
                Color4B color = Color4B::BLACK;
                // Read as a Vec2 because readSize refuses negatives, and the default itself has
                // one. It becomes a Size only for the call below.
                Vec2 offset(2, -2);
                int blur = 0;
                sub.readColor4("color", color);
                sub.readVec2("offset", offset);
                sub.readInt("blur", blur);
                // A negative blur is raised to 0 without a complaint; -3 gives a sharp shadow.
                shadow(color, Size(offset.x, offset.y), std::max(0, blur));
            }
        }
    }

    void applyTextField(TextField* field) const {
        std::string s;
        float number;
        int length;
        bool flag;
        Color4B color;
        if (readString("font", s)) field->setFontName(s);
        if (readFloat("fontSize", number, 1, 1000)) field->setFontSize(number);
        if (readString("placeholder", s)) field->setPlaceHolder(s);
        if (readColor4("placeholderColor", color)) field->setPlaceHolderColor(color);
        if (readColor4("textColor", color)) field->setTextColor(color);
        // Giving a length also turns the limit on. Without the key, or with a negative value, the
        // field's own setting stays.
        if (readInt("maxLength", length)) {
            if (length >= 0) {
                field->setMaxLengthEnabled(true);
                field->setMaxLength(length);
            } else {
                bad("maxLength", "a whole number, not negative");
            }
        }
        if (readBool("password", flag)) field->setPasswordEnabled(flag);
        if (readString("passwordChar", s)) field->setPasswordStyleText(s);
        // The text goes in last, when the length limit and password mode are already set.
        if (readString("text", s)) field->setString(s);
    }

    void applyLayout(Layout* layout) const {
        Color3B color;
        float opacity;
        bool flag;
        Picture picture;
        // A colour alone would not show, since a Layout starts with type NONE and draws no fill. A
        // valid colour therefore also selects SOLID, while "backgroundOpacity" on its own leaves
        // the panel unfilled.
        if (readColor3("backgroundColor", color)) {
            layout->setBackGroundColor(color);
            layout->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        }
        if (readFloat("backgroundOpacity", opacity, 0, 255)) layout->setBackGroundColorOpacity(uint8_t(opacity));
        // The layout stores this flag, and setBackGroundImage on the next line picks it up.
        if (readBool("backgroundScale9", flag)) layout->setBackGroundImageScale9Enabled(flag);
        if (readPicture("backgroundImage", picture)) layout->setBackGroundImage(picture.name, picture.type);
        if (readBool("clipping", flag)) layout->setClippingEnabled(flag);
        // Scroll keys are read only where the cast succeeds; on a plain panel they are not looked
        // at and cause no message.
        if (auto* view = dynamic_cast<ScrollView*>(layout)) {
            ScrollView::Direction direction;
            if (readEnum("direction", kDirections, direction)) view->setDirection(direction);
            bool bounce;
            if (readBool("bounce", bounce)) view->setBounceEnabled(bounce);
        }
        if (auto* list = dynamic_cast<ListView*>(layout)) {
            float margin;
            ListView::Gravity gravity;
            if (readFloat("itemsMargin", margin, 0, kMaxCoordinate)) list->setItemsMargin(margin);
            if (readEnum("gravity", kGravities, gravity)) list->setGravity(gravity);
        }
    }

    // Applies the keys shared by all nodes. widget is null for plain nodes and sprites, which is
    // why the percent keys test it before use.
    void applyGeometry(Node* node) const {
        auto* widget = dynamic_cast<Widget*>(node);
        Size size;
        Vec2 v;
        float number;
        int integer;
        bool flag;
        Color3B color;
        std::string s;
        if (readString("name", s)) node->setName(s);
        if (readInt("tag", integer)) node->setTag(integer);
        if (readVec2("anchor", v)) node->setAnchorPoint(v);
        // readSize runs even for a Sprite, so that an unusable "size" is reported instead of
        // silently dropped.
        if (readSize("size", size)) {
            if (dynamic_cast<Sprite*>(node))
                complain(_path, "a Sprite takes its picture's size; \"size\" ignored");
            else
                node->setContentSize(size);
        }
        // Read after "size", so a widget that has both gets the fixed size first and the percent
        // rule second. The values are fractions and may exceed 1, but not fall below 0.
        if (readVec2("sizePercent", v)) {
            if (!widget) complain(_path, "\"sizePercent\" needs a widget; ignored");
            else if (v.x < 0 || v.y < 0) bad("sizePercent", "[x, y] fractions, not negative");
            else widget->setSizePercent(v);
        }
        if (readVec2("position", v)) node->setPosition(v);
        if (readVec2("positionPercent", v)) {
            if (widget) widget->setPositionPercent(v);
            else complain(_path, "\"positionPercent\" needs a widget; ignored");
        }
        if (const Value* scale = member("scale")) {
            // A single number up to 1000 either way scales both axes. Anything else goes to
            // readNumbers, which takes a pair or complains: 2 and [2, -1] are accepted, 2000 is
            // reported. Negative factors are allowed and mirror the node.
            if (finite(*scale) && std::fabs(scale->GetDouble()) <= 1000) {
                node->setScale(float(scale->GetDouble()));
            } else {
                float xy[2];
                if (readNumbers("scale", xy, 2, -1000, 1000, "a number or [x, y] from -1000 to 1000"))
                    node->setScale(xy[0], xy[1]);
            }
        }
        if (readFloat("rotation", number, -36000, 36000)) node->setRotation(number);
        // Kept on the node for now; attach reads it back when it adds the child to its parent.
        if (readInt("z", integer)) node->setLocalZOrder(integer);
        if (readBool("visible", flag)) node->setVisible(flag);
        if (readColor3("color", color)) node->setColor(color);
        if (readFloat("opacity", number, 0, 255)) node->setOpacity(uint8_t(number));
        // Read here and not with the other scroll keys in applyLayout, so the view's own size has
        // been applied before its inner size.
        if (auto* view = dynamic_cast<ScrollView*>(node)) {
            if (readSize("innerSize", size)) view->setInnerContainerSize(size);
        }
    }

    // Applies touch and enabled states to widgets; other nodes return early without a complaint. A
    // key that is absent leaves the default of the widget's class, so a panel takes touches only
    // if the file says so.
    void applyWidgetState(Node* node) const {
        auto* widget = dynamic_cast<Widget*>(node);
        bool flag;
        if (!widget) return;
        if (readBool("touchEnabled", flag)) widget->setTouchEnabled(flag);
        if (readBool("swallowTouches", flag)) widget->setSwallowTouches(flag);
        if (readBool("enabled", flag)) widget->setEnabled(flag);
        if (readBool("bright", flag)) widget->setBright(flag);
        if (readBool("ignoreSize", flag)) widget->ignoreContentAdaptWithSize(flag);
    }

    // A list takes widgets as items, which it arranges itself. A child of a list that is not a
    // widget falls through and is added as an ordinary child.
    static void attach(Node* parent, Node* child) {
        if (auto* list = dynamic_cast<ListView*>(parent)) {
            if (auto* item = dynamic_cast<Widget*>(child)) {
                list->pushBackCustomItem(item);
                return;
            }
        }
        // The z order read from the file is passed along explicitly.
        parent->addChild(child, child->getLocalZOrder());
        // A widget under a plain node places itself by percent against that node now.
        if (auto* widget = dynamic_cast<Widget*>(child))
            if (!dynamic_cast<Widget*>(parent)) widget->updateSizeAndPosition(parent->getContentSize());
    }

    // A reader for a nested object (outline, shadow) that reports under the same path.
    Builder(const Builder& outer, const Value& object) : _source(outer._source), _path(outer._path), _object(&object) {}

    std::string _source;
    // Path of the node being read, such as "root/menu/ok"; bad() puts it in its messages.
    std::string _path;
    // Points into the parsed document and owns nothing, so the document must outlive the Builder.
    const Value* _object = nullptr;
    // Nodes counted over the whole tree, not per level; compared with kMaxNodes.
    int _nodes = 0;
};

bool endsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    // The length test must come first: for a shorter string the subtraction would wrap around.
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

}  // namespace

std::string LayoutLoader::layoutFileFor(const std::string& name) {
    // Callers may go on using ".csb" names: "menu/Main.csb" becomes "menu/Main.json". The 4 is the
    // length of the suffix, and other names pass through unchanged.
    if (endsWith(name, ".csb")) return name.substr(0, name.size() - 4) + ".json";
    return name;
}

// Returns null when the file is not found or its content is refused, so callers must check the
// result.
Node* LayoutLoader::createNode(const std::string& filename) {
    std::string file = layoutFileFor(filename);
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(file);
    if (path.empty()) {
        // The key uses the mapped name, so repeated requests, whether by ".csb" or ".json", leave
        // one line in the log.
        logOnce("layout-missing:" + file, "LayoutLoader: no layout file \"" + file + "\" (for \"" + filename + "\")");
        return nullptr;
    }
    // The mapped name goes along as the source, so complaints name the JSON file and not the name
    // that was asked for.
    return createNodeFromString(files->getStringFromFile(path), file);
}

Node* LayoutLoader::createNode(const std::string& filename, const Size& size) {
    Node* root = createNode(filename);
    if (!root) return nullptr;
    // Replaces whatever size the file gave the root. The layout pass has to follow, because the
    // children were placed while the root still had its old size.
    root->setContentSize(size);
    Helper::doLayout(root);
    return root;
}

Node* LayoutLoader::createNodeWithVisibleSize(const std::string& filename) {
    return createNode(filename, Director::getInstance()->getVisibleSize());
}

Node* LayoutLoader::createNodeFromString(const std::string& json, const std::string& source) {
    // Owns every value the Builder points to, so it is declared first and lives until the tree is
    // finished. The nodes take what they need while being built.
    rapidjson::Document document;
    // Iterative parsing: deeply nested garbage cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    // After a parse error there is no usable content, so this test comes before any other access.
    if (document.HasParseError()) {
        log("LayoutLoader: %s: not a valid layout (%s at byte %zu); refused", source.c_str(),
            rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return nullptr;
    }
    // FindMember below needs an object; an array or a bare number at the top is valid JSON but no
    // layout.
    if (!document.IsObject()) {
        log("LayoutLoader: %s: a layout must be a JSON object; refused", source.c_str());
        return nullptr;
    }
    auto version = document.FindMember("version");
    // A file without "version" is accepted. If the key is there it must be the integer
    // kFormatVersion; the same number written as a string or with a decimal point is refused.
    if (version != document.MemberEnd() && !(version->value.IsInt() && version->value.GetInt() == kFormatVersion)) {
        log("LayoutLoader: %s: unsupported layout version (this loader reads version %d); refused", source.c_str(),
            kFormatVersion);
        return nullptr;
    }
    auto root = document.FindMember("root");
    // With this test passed, the Builder's own object check cannot fail for the root.
    if (root == document.MemberEnd() || !root->value.IsObject()) {
        log("LayoutLoader: %s: no \"root\" node object; refused", source.c_str());
        return nullptr;
    }
    Builder builder(source);
    // Depth counting starts at 0, and "root" is the first part of each path in the log.
    return builder.build(root->value, "root", 0);
}

}  // namespace engine::ui
