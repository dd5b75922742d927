// TolvaneServerManager: the game-server client. What exists so far is the
// server clock the battle world waits on and the hero-arena opponent's deck;
// the HTTP requests that set them (the time reply, the arena match reply) come
// with the game-server client.
#pragma once
#include <ctime>
#include <string>

class TolvaneServerManager {
public:
    static TolvaneServerManager* getInstance();
    // Tests start from a fresh client; the game never destroys it.
    static void destroyInstance();

    // The server clock in seconds: -1 until a server time was received, then that time plus the device
    // seconds elapsed since it arrived.
    time_t getCurrentTimeT() const;
    // A server time reply: `serverTime` is now on the server.
    void onServerTime(time_t serverTime);

    bool timeEstablished = false;
    std::string pvpTargetData;  // the arena opponent's hero deck, unit records each followed by "_"

private:
    TolvaneServerManager() = default;
    time_t receivedServerTime = 0;
    time_t receivedAtDeviceTime = 0;
    static TolvaneServerManager* m_mySingleton;
};
