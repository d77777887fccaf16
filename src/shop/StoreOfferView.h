#pragma once
// What both buy popups of the shop screen draw first: the offer's reward icon in its holder,
// the price currency's icon and the discounted price. Main thread only.

#include <cstdint>

#include "platform/core/ObjRef.h"
#include "shop/M_ItemInStore.h"
#include "shop/S_ItemStore.h"

namespace engine {
class GameObject;
class Image;
class Template;
class Text;
}  // namespace engine

struct StoreOfferView {
    engine::ObjRef<engine::GameObject> nodeItemReward;
    engine::ObjRef<engine::Image> iconPrice;
    engine::ObjRef<engine::Text> itemPrice;

    /// Replaces the holder's content by one reward icon made from `iconTemplate`, sets the
    /// price icon and text; returns the discounted price.
    std::int64_t draw(const engine::Template* iconTemplate, const M_ItemInStore& offer,
                      const S_ItemStore& slot) const;
};
