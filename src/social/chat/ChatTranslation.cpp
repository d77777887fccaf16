#include "social/chat/ChatTranslation.h"

namespace ChatTranslation {

engine::MachineTranslator& translator() {
    static engine::MachineTranslator service;
    return service;
}

}  // namespace ChatTranslation
