#pragma once
// Places a hero kind's model template under a holder, replacing what the holder held. The
// kind id goes through QuickFunction::pathWithId. A model that cannot be found or built
// leaves the holder empty; nothing is thrown. Main thread only.

#include <cstdint>
#include <string_view>

namespace engine {
class GameObject;
}

namespace hero_model {

/// The model folder + "/" + kind id under the holder, its fighter (when it has one) drawn at
/// the sorting order. Returns the placed model, or null.
engine::GameObject* place(engine::GameObject* holder, std::string_view folder,
                          std::string_view kindId, std::int32_t sortingOrder);

}  // namespace hero_model
