/*
 * Keeps the current Application object and the program-wide GL context attributes, which can be
 * set without an object.
 */
#include "platform/Application.h"

#include "base/Log.h"

namespace engine {

Application* Application::s_instance = nullptr;

namespace {
GLContextAttrs g_attrs;
}

Application::Application() {
    if (s_instance) log("Application: a second application object replaces the first");
    s_instance = this;
}

Application::~Application() {
    // An object that was replaced must not clear its successor's entry.
    if (s_instance == this) s_instance = nullptr;
}

Application* Application::getInstance() { return s_instance; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { g_attrs = attrs; }
const GLContextAttrs& Application::getGLContextAttrs() { return g_attrs; }

}  // namespace engine
