#include "shell/JsonData_M.h"

#include <memory>

std::mutex JsonData_M::padlock;

JsonData_M& JsonData_M::Instance() {
    static std::unique_ptr<JsonData_M> instance;
    const std::lock_guard lock(padlock);
    if (!instance) instance.reset(new JsonData_M());
    return *instance;
}
