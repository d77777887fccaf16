#pragma once
// Purchase requests and answers in log lines. A purchase carries a receipt, its token, its order
// id and its signature under key names that change with the store and the server, so the log
// shows only keys known to be harmless: every other value reads "<hidden>", whatever its name.

#include <string>

namespace engine {
class ParamObject;
}

namespace purchase_log {

/// The typed dump of `params` with every value outside the harmless keys hidden, at any depth.
std::string describe(const engine::ParamObject& params);

}  // namespace purchase_log
