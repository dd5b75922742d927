// Controller: one connected game controller as the host reported it: device
// id, name, a tag the game may set, and the last state of every button and
// axis. Controllers are made and destroyed by InputDispatch when the host
// reports a connection or disconnection; a listener must not keep the pointer
// past its disconnection event.
#pragma once
#include <array>
#include <string>

namespace engine {

class Controller {
public:
    // Button codes (the key codes of controller events).
    enum Key {
        KEY_NONE = 0,
        BUTTON_A = 1,
        BUTTON_B,
        BUTTON_X,
        BUTTON_Y,
        BUTTON_LEFT_SHOULDER,
        BUTTON_RIGHT_SHOULDER,
        BUTTON_LEFT_THUMBSTICK,
        BUTTON_RIGHT_THUMBSTICK,
        BUTTON_START,
        BUTTON_SELECT,
        BUTTON_GUIDE,
        BUTTON_DPAD_UP,
        BUTTON_DPAD_DOWN,
        BUTTON_DPAD_LEFT,
        BUTTON_DPAD_RIGHT,
        BUTTON_DPAD_CENTER,
        KEY_COUNT
    };
    // Axis codes; sticks run from -1 to 1, triggers from 0 to 1.
    enum Axis {
        AXIS_NONE = 0,
        AXIS_LEFT_X = 1,
        AXIS_LEFT_Y,
        AXIS_RIGHT_X,
        AXIS_RIGHT_Y,
        AXIS_LEFT_TRIGGER,
        AXIS_RIGHT_TRIGGER,
        AXIS_COUNT
    };

    struct KeyStatus {
        bool isPressed = false;
        float value = 0;
        bool isAnalog = false;
    };
    struct AxisStatus {
        float value = 0;
        bool isAnalog = true;
    };

    Controller(int deviceId, const std::string& deviceName) : _deviceId(deviceId), _deviceName(deviceName) {}
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    int getDeviceId() const { return _deviceId; }
    const std::string& getDeviceName() const { return _deviceName; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    bool isConnected() const { return _connected; }

    static bool isValidKey(int key) { return key > KEY_NONE && key < KEY_COUNT; }
    static bool isValidAxis(int axis) { return axis > AXIS_NONE && axis < AXIS_COUNT; }
    // An unknown code reads as released / centred.
    KeyStatus getKeyStatus(int key) const { return isValidKey(key) ? _keys[key] : KeyStatus{}; }
    AxisStatus getAxisStatus(int axis) const { return isValidAxis(axis) ? _axes[axis] : AxisStatus{}; }

private:
    friend class InputDispatch;
    int _deviceId;
    std::string _deviceName;
    int _tag = 0;
    bool _connected = true;
    std::array<KeyStatus, KEY_COUNT> _keys{};
    std::array<AxisStatus, AXIS_COUNT> _axes{};
};

}  // namespace engine
