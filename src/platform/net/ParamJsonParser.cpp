#include "platform/net/ParamJsonParser.h"

#include <simdjson.h>

#include <vector>

namespace engine {
namespace {

// Two spares cover a document held open while another is read.
constexpr std::size_t kSpareParsers = 2;

// Set when the thread's pool is destroyed: a parser given back later (by a document that a
// static keeps) is then simply freed. Trivially destructible, so it outlives the pool.
thread_local bool poolGone = false;

struct Pool {
    std::vector<std::unique_ptr<simdjson::dom::parser>> parsers;
    ~Pool() { poolGone = true; }
};

std::vector<std::unique_ptr<simdjson::dom::parser>>& spares() {
    thread_local Pool pool;
    return pool.parsers;
}

}  // namespace

ParamJsonParser::ParamJsonParser() {
    if (poolGone) {
        parser_ = std::make_unique<simdjson::dom::parser>();
        return;
    }
    auto& pool = spares();
    if (pool.empty()) {
        parser_ = std::make_unique<simdjson::dom::parser>();
    } else {
        parser_ = std::move(pool.back());
        pool.pop_back();
    }
}

ParamJsonParser::ParamJsonParser(ParamJsonParser&&) noexcept = default;
ParamJsonParser& ParamJsonParser::operator=(ParamJsonParser&&) noexcept = default;

ParamJsonParser::~ParamJsonParser() {
    if (!parser_ || poolGone) return;  // moved from, or the thread is ending
    auto& pool = spares();
    if (pool.size() < kSpareParsers) pool.push_back(std::move(parser_));
}

}  // namespace engine
