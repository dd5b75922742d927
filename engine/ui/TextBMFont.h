// TextBMFont: a widget showing a bitmap-font Label (".fnt" file). A missing
// or broken font file measures the text with the default font (logged once).
#pragma once
#include <string>

#include "render/Label.h"
#include "ui/Widget.h"

namespace engine::ui {

class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    bool init() override;

    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return _fntFile; }
    void setString(const std::string& text);
    const std::string& getString() const;
    int getStringLength() const;

    Size getVirtualRendererSize() const override;
    // The label itself, for effects and metrics the widget does not pass on.
    Label* getVirtualRenderer() override;

protected:
    TextBMFont() = default;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    Label* _labelRenderer = nullptr;
    std::string _fntFile;
};

}  // namespace engine::ui
