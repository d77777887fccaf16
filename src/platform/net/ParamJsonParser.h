#pragma once
// simdjson parsers lent out for one parse and given back. A parser's buffers grow to the
// largest document it has read; keeping the spare ones spares that allocation on every table.
// Main thread only in practice; the pool is per thread. Private to net.

#include <memory>

namespace simdjson::dom {
class parser;
}

namespace engine {

class ParamJsonParser {
public:
    ParamJsonParser();
    ParamJsonParser(ParamJsonParser&&) noexcept;
    ParamJsonParser& operator=(ParamJsonParser&&) noexcept;
    ParamJsonParser(const ParamJsonParser&) = delete;
    ParamJsonParser& operator=(const ParamJsonParser&) = delete;
    ~ParamJsonParser();

    simdjson::dom::parser& get() { return *parser_; }

private:
    std::unique_ptr<simdjson::dom::parser> parser_;
};

}  // namespace engine
