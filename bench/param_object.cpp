// Parameter-object hot paths: reading a JSON table into a ParamObject (against simdjson's raw
// parse of the same bytes, the floor the reader stands on), and the binary wire form of a
// reply the size of the owned-hero list (16,000 hero objects of a dozen typed fields each),
// against msgpack-cxx packing and unpacking the same tree.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <msgpack.hpp>

#include <string>
#include <vector>

#include "platform/net/ParamObject.h"

namespace {

using engine::ParamArray;
using engine::ParamObject;

// Each benchmark below measures the tree that heroList builds from this count, so changing it
// shifts all their byte counts together and keeps them comparable.
constexpr int kHeroCount = 16000;

// Every field is computed from i alone, so separate calls to heroList give equal trees and the
// benchmarks see the same data. Ids repeat while hashes stay unique: i = 301 gives id "hero_1" and
// hashHero "h1000301".
ParamObject heroLike(int i) {
    ParamObject hero;
    hero.putText("id", "hero_" + std::to_string(i % 300));
    hero.putText("hashHero", "h" + std::to_string(1000000 + i));
    hero.putShort("star", static_cast<std::int16_t>(i % 7));
    hero.putShort("level", static_cast<std::int16_t>(i % 120));
    hero.putBool("blessing", i % 3 == 0);
    hero.putInt("exp", i * 37);
    // The sum is past the 32-bit range, so this field exercises a true 64-bit value; the LL suffix
    // makes the addition 64-bit as well.
    hero.putLong("power", 5'000'000'000LL + i);
    hero.putFloat("atk", 100.5f + static_cast<float>(i % 50));
    hero.putDouble("crit", 0.05 * (i % 9));
    hero.putByte("rank", static_cast<std::uint8_t>(i % 10));
    hero.putIntArray("skills", {i % 40, i % 41, i % 42});
    hero.putTextArray("tags", {"fire", "tank"});
    return hero;
}

ParamObject heroList() {
    ParamArray heroes;
    heroes.reserve(kHeroCount);
    for (int i = 0; i < kHeroCount; ++i) heroes.addObject(heroLike(i));
    ParamObject reply;
    reply.putInt("cmdid", 16000);
    reply.putShort("ec", 0);
    reply.putArray("listHero", std::move(heroes));
    reply.putByte("count", 200);
    reply.putShort("maxBagHero", 300);
    return reply;
}

// A configuration table as text: the same rows written as JSON (reals with a fraction).
const std::string& tableText() {
    // Built once, on the first call, and then shared, so both JSON benchmarks parse the very same
    // bytes. They call this before their loops, which keeps the building out of the measured time.
    static const std::string text = heroList().toJson();
    return text;
}

void BM_JsonTextToParamObject(benchmark::State& state) {
    const std::string& text = tableText();
    for (auto _ : state) {
        // The object dies at the end of each iteration, so the time covers freeing the tree as
        // well as building it.
        auto object = ParamObject::fromJson(text);
        benchmark::DoNotOptimize(object);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonTextToParamObject)->Unit(benchmark::kMillisecond);

void BM_SimdjsonRawParse(benchmark::State& state) {
    const std::string& text = tableText();
    // Kept outside the loop so that its internal buffers are reused by later parses. The parsed
    // document lives in the parser, and root is only a view of it that the next parse invalidates.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        const auto error = parser.parse(text.data(), text.size()).get(root);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SimdjsonRawParse)->Unit(benchmark::kMillisecond);

void BM_BinaryEncodeHeroList(benchmark::State& state) {
    const ParamObject reply = heroList();
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        bytes.clear();  // keeps its capacity, as a connection's send buffer does
        reply.writeBinary(bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    // The clearing comes at the start of an iteration, so after the loop bytes still holds the
    // last encoded reply and its size is the size of one reply.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_BinaryEncodeHeroList)->Unit(benchmark::kMillisecond);

void BM_BinaryDecodeHeroList(benchmark::State& state) {
    std::vector<std::uint8_t> bytes;
    // Encoded once before the loop, so only the decoding and the destruction of its result are
    // timed.
    heroList().writeBinary(bytes);
    for (auto _ : state) {
        auto reply = ParamObject::readBinary(bytes);
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_BinaryDecodeHeroList)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------
// The peer: the same tree as msgpack objects (maps, arrays, typed scalars), living in a zone.

msgpack::object toMsgpack(const engine::ParamValue& value, msgpack::zone& zone);

// Returns a shallow object whose entries and strings lie in the zone, so the zone must outlive it.
// Nested values go through the ParamValue overload, which calls back here for objects.
msgpack::object toMsgpack(const ParamObject& object, msgpack::zone& zone) {
    msgpack::object out;
    out.type = msgpack::type::MAP;
    out.via.map.size = static_cast<std::uint32_t>(object.size());
    // The zone hands out raw, unconstructed memory. The loop below must fill exactly object.size()
    // slots, because packing later reads that many.
    out.via.map.ptr = static_cast<msgpack::object_kv*>(
        zone.allocate_align(sizeof(msgpack::object_kv) * object.size()));
    std::size_t i = 0;
    for (const engine::ParamEntry& entry : object.entries()) {
        // Passing the zone makes msgpack copy the characters into it; the temporary string is gone
        // after this statement.
        out.via.map.ptr[i].key = msgpack::object(std::string(entry.key), zone);
        out.via.map.ptr[i].val = toMsgpack(entry.value, zone);
        ++i;
    }
    return out;
}

// Serves both arrays of mixed values, whose elements recurse through toMsgpack, and typed arrays
// such as "skills", whose elements become msgpack scalars or strings directly.
template <class Range>
msgpack::object arrayOf(const Range& range, msgpack::zone& zone) {
    msgpack::object out;
    out.type = msgpack::type::ARRAY;
    out.via.array.size = static_cast<std::uint32_t>(std::size(range));
    out.via.array.ptr = static_cast<msgpack::object*>(
        zone.allocate_align(sizeof(msgpack::object) * std::size(range)));
    std::size_t i = 0;
    using Element = typename Range::value_type;  // bool for vector<bool>, not its proxy
    for (const auto& element : range) {
        if constexpr (std::is_same_v<std::remove_cv_t<Element>, engine::ParamValue>)
            out.via.array.ptr[i++] = toMsgpack(element, zone);
        else
            out.via.array.ptr[i++] = msgpack::object(static_cast<Element>(element), zone);
    }
    return out;
}

msgpack::object toMsgpack(const engine::ParamValue& value, msgpack::zone& zone) {
    return std::visit(
        [&zone](const auto& held) -> msgpack::object {
            using T = std::decay_t<decltype(held)>;
            // A default-constructed msgpack object is nil, which stands for an empty value.
            if constexpr (std::is_same_v<T, std::monostate>) {
                return msgpack::object();
            } else if constexpr (std::is_same_v<T, engine::LongText>) {
                return msgpack::object(held.text, zone);
            } else if constexpr (std::is_same_v<T, ParamObject>) {
                return toMsgpack(held, zone);
            } else if constexpr (std::is_same_v<T, ParamArray>) {
                // A ParamArray is unwrapped through values(), so arrayOf sees ParamValue elements
                // and takes its recursive branch.
                return arrayOf(held.values(), zone);
            } else if constexpr (requires { held.begin(); } && !std::is_same_v<T, std::string>) {
                // A std::string also has begin(), so without the exclusion a text would be turned
                // into an array of characters instead of a msgpack string.
                return arrayOf(held, zone);
            } else {
                // Takes the scalars and plain strings. Msgpack keeps no declared integer width and
                // packs each integer in its shortest form: a "star" of 6 takes one byte though it
                // was put as a short.
                return msgpack::object(held, zone);
            }
        },
        value.storage());
}

void BM_MsgpackPackHeroList(benchmark::State& state) {
    msgpack::zone zone;
    // The source tree is a temporary that ends with this statement. The result stays usable
    // because toMsgpack copied the keys and texts into the zone, which is declared first and so
    // destroyed last.
    const msgpack::object tree = toMsgpack(heroList(), zone);
    msgpack::sbuffer buffer;
    for (auto _ : state) {
        buffer.clear();  // keeps its capacity, as ours does
        msgpack::pack(buffer, tree);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
    state.counters["bytes"] = static_cast<double>(buffer.size());
}
BENCHMARK(BM_MsgpackPackHeroList)->Unit(benchmark::kMillisecond);

void BM_MsgpackUnpackHeroList(benchmark::State& state) {
    msgpack::zone zone;
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, toMsgpack(heroList(), zone));
    for (auto _ : state) {
        // The handle owns a fresh zone with the unpacked tree, so each iteration pays for
        // allocating and releasing it, as the binary decode does for its reply.
        msgpack::object_handle handle = msgpack::unpack(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(handle.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}
BENCHMARK(BM_MsgpackUnpackHeroList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
