/*
 * Hands window creation to a replaceable factory, kept in a function-local static that is built on
 * first use, and falls back to desktop windows while it is empty.
 */
#include "platform/forms/WindowSystem.h"

namespace {
WindowSystem::TWindowFactory& Factory()
{
    static WindowSystem::TWindowFactory factory;
    return factory;
}
}  // namespace

namespace WindowSystem {

std::unique_ptr<TWindowHandle> CreateWindow(std::unique_ptr<TWindowClient> client)
{
    if (Factory())
        return Factory()(std::move(client));
    return CreateDesktopWindow(std::move(client));
}

void SetWindowFactory(TWindowFactory factory)
{
    Factory() = std::move(factory);
}

}  // namespace WindowSystem
