/*
 * Answers from what the desktop offers: the frame size of the Director's view, a language number
 * from the configuration or the locale variables, and a program-wide list of message boxes that
 * grows until it is cleared. Both language sources share languageNumberForCode().
 */
#include "platform/Device.h"

#include <cctype>
#include <cstdlib>

#include "base/Log.h"
#include "core/Director.h"
#include "core/GLView.h"
#include "platform/HostActivity.h"
#include "platform/LocalConfig.h"

namespace engine {

namespace {
struct LanguageCode {
    const char* code;
    int number;
};
const LanguageCode kLanguages[] = {{"en", 0}, {"fr", 2}, {"de", 4}, {"es", 5}, {"ru", 7},
                                   {"ko", 8}, {"ja", 9}, {"pt", 11}, {"tr", 15}};

std::vector<Device::MessageBox>& messageBoxes() {
    static std::vector<Device::MessageBox> boxes;
    return boxes;
}
}  // namespace

Size Device::getFrameSize() {
    GLView* view = Director::getInstance()->getOpenGLView();
    // Before a view exists the size is zero, so callers should not divide by it unchecked.
    return view ? view->getFrameSize() : Size::ZERO;
}

int Device::languageNumberForCode(const std::string& code) {
    // Only the leading letters count: "pt_BR.UTF-8" is cut to "pt" and gives 11. They must match a
    // whole entry, so "eng" gives -1.
    std::string lang;
    for (char c : code) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const LanguageCode& l : kLanguages)
        if (lang == l.code) return l.number;
    return -1;
}

int Device::getLanguageNumber() {
    std::string setting = LocalConfig::getInstance()->getString("language", "");
    if (!setting.empty()) {
        if (std::isdigit(static_cast<unsigned char>(setting[0]))) {
            // The number must also be in the table: 3 lies within 0 to 99 but has no entry, so it
            // ends at the log line and the system's language is used.
            int number = LocalConfig::getInstance()->getInt("language", -1, 0, 99);
            for (const LanguageCode& l : kLanguages)
                if (number == l.number) return number;
        } else if (int number = languageNumberForCode(setting); number >= 0) {
            return number;
        }
        log("config language: \"%s\" is not a known language; using the system's", setting.c_str());
    }
    // The first variable that is not empty decides, even with an unknown language: LC_ALL=it gives
    // 0 without a look at LANG.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        int number = languageNumberForCode(value);
        return number >= 0 ? number : 0;
    }
    return 0;
}

void Device::openURL(const std::string& url) {
    HostActivity::getInstance()->callVoid("openURL", "(Ljava/lang/String;)V", {url});
}

void Device::showMessageBox(const std::string& message, const std::string& title) {
    log("message box \"%s\": %s", title.c_str(), message.c_str());
    messageBoxes().push_back({message, title});
}

const std::vector<Device::MessageBox>& Device::getMessageBoxes() { return messageBoxes(); }
void Device::clearMessageBoxes() { messageBoxes().clear(); }

}  // namespace engine
