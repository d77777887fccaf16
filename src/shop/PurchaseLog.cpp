#include "shop/PurchaseLog.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "platform/net/ParamValue.h"

namespace purchase_log {
namespace {

/// What the store's commands and answers hold besides receipt material: the command, the code,
/// the product and package names, and the offers' positions, prices, times and rewards.
constexpr std::array<std::string_view, 24> kHarmlessKeys = {"cmdid",
                                                            "ec",
                                                            "pf",
                                                            "productId",
                                                            "packageName",
                                                            "id",
                                                            "type",
                                                            "position",
                                                            "point",
                                                            "predium",
                                                            "isSale",
                                                            "time",
                                                            "timeR",
                                                            "refresh",
                                                            "free",
                                                            "count",
                                                            "timeStampRefresh",
                                                            "timeStampDispear",
                                                            "reward",
                                                            "pack",
                                                            "list",
                                                            "exsist",
                                                            "exile",
                                                            "amount"};

bool isHarmless(std::string_view key) {
    return std::find(kHarmlessKeys.begin(), kHarmlessKeys.end(), key) != kHarmlessKeys.end();
}

engine::ParamObject shownObject(const engine::ParamObject& source);

/// Containers keep their harmless parts; every other value is kept as it is.
engine::ParamValue shownValue(const engine::ParamValue& value) {
    if (const engine::ParamObject* object = value.object())
        return engine::ParamValue(shownObject(*object));
    if (const engine::ParamArray* array = value.array()) {
        engine::ParamArray shown;
        shown.reserve(array->size());
        for (const engine::ParamValue& element : array->values()) shown.add(shownValue(element));
        return engine::ParamValue(std::move(shown));
    }
    return value;
}

engine::ParamObject shownObject(const engine::ParamObject& source) {
    engine::ParamObject shown;
    shown.reserve(source.size());
    for (const engine::ParamEntry& entry : source.entries()) {
        if (isHarmless(entry.key))
            shown.put(entry.key, shownValue(entry.value));
        else
            shown.putText(entry.key, "<hidden>");
    }
    return shown;
}

}  // namespace

std::string describe(const engine::ParamObject& params) {
    return shownObject(params).dump();
}

}  // namespace purchase_log
