/*
 * Creates the shared manager on first use and derives server time from one stored pair of server
 * and device times.
 */
#include "net/TolvaneServerManager.h"

TolvaneServerManager* TolvaneServerManager::m_mySingleton = nullptr;

TolvaneServerManager* TolvaneServerManager::getInstance() {
    if (!m_mySingleton) m_mySingleton = new TolvaneServerManager();
    return m_mySingleton;
}

void TolvaneServerManager::destroyInstance() {
    delete m_mySingleton;
    // Without this reset, getInstance would hand out the deleted object.
    m_mySingleton = nullptr;
}

time_t TolvaneServerManager::getCurrentTimeT() const {
    if (!timeEstablished) return -1;
    // Anchored at server 1000 and device 400, a device reading of 430 gives 1030.
    return receivedServerTime + (time(nullptr) - receivedAtDeviceTime);
}

void TolvaneServerManager::onServerTime(time_t serverTime) {
    receivedServerTime = serverTime;
    receivedAtDeviceTime = time(nullptr);
    timeEstablished = true;
}
