// Device: what the game asks of the device itself: the frame size, the
// device language as a language number, opening a web page in the browser
// (through HostActivity's "openURL"), and system message boxes (logged and
// recorded; the desktop host may show them).
//
// Language numbers: 0 English, 2 French, 4 German, 5 Spanish, 7 Russian,
// 8 Korean, 9 Japanese, 11 Portuguese, 15 Turkish; any other language is 0.
// On the desktop the language comes from LocalConfig's "language" (a number
// or a code such as "fr"), else from LC_ALL, LC_MESSAGES or LANG.
#pragma once
#include <string>
#include <vector>

#include "base/Geometry.h"

namespace engine {

class Device {
public:
    struct MessageBox {
        std::string message;
        std::string title;
    };

    static Size getFrameSize();
    static int getLanguageNumber();
    // Language number of a locale or language code ("fr_FR.UTF-8", "ko", "pt-BR"); -1 when unknown.
    static int languageNumberForCode(const std::string& code);
    static void openURL(const std::string& url);
    static void showMessageBox(const std::string& message, const std::string& title);
    static const std::vector<MessageBox>& getMessageBoxes();
    static void clearMessageBoxes();
};

}  // namespace engine
