// Sets (or, with a null value, removes) an environment variable for the life
// of the object and puts back what was there before, so a test that changes
// the locale, time zone or a server port leaves the next test untouched.
#pragma once
#include <cstdlib>
#include <ctime>
#include <string>

namespace harness {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        const char* old = std::getenv(name);
        _had = old != nullptr;
        if (old) _old = old;
        set(value);
    }
    ~ScopedEnv() { set(_had ? _old.c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    void set(const char* value) {
        if (value)
            setenv(_name.c_str(), value, 1);
        else
            unsetenv(_name.c_str());
        if (_name == "TZ") tzset();
    }

private:
    std::string _name;
    bool _had = false;
    std::string _old;
};

}  // namespace harness
