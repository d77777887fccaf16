#include "platform/net/ParamJsonParser.h"

#include <simdjson.h>

#include <vector>

namespace engine {
namespace {

// Two spares cover a document held open while another is read.
constexpr std::size_t kSpareParsers = 2;

std::vector<std::unique_ptr<simdjson::dom::parser>>& spares() {
    thread_local std::vector<std::unique_ptr<simdjson::dom::parser>> pool;
    return pool;
}

}  // namespace

ParamJsonParser::ParamJsonParser() {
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
    if (!parser_) return;  // moved from
    auto& pool = spares();
    if (pool.size() < kSpareParsers) pool.push_back(std::move(parser_));
}

}  // namespace engine
