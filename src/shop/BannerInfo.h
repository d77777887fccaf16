#pragma once
// The rates popup of a banner: its description and the rare, epic and legendary drop rates.
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Text;
}  // namespace engine
struct M_Banner;

class BannerInfo : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> desc, rareRate, epicRate, legendRate;

    void setData(const M_Banner& banner);
};
