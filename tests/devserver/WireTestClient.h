#pragma once
// A minimal client of the frame protocol for server tests: connects over loopback, sends
// messages and receives them one at a time. Every receive is bounded, so a server that stays
// silent fails the test instead of hanging it.

#include <asio.hpp>

#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "platform/net/ParamObject.h"
#include "platform/net/WireProtocol.h"

namespace devserver_test {

namespace wire = engine::wire;

inline wire::Bytes binaryOf(const engine::ParamObject& object) {
    wire::Bytes out;
    object.writeBinary(out);
    return out;
}

inline engine::ParamObject objectOf(const wire::Bytes& bytes) {
    std::string error;
    auto object = engine::ParamObject::readBinary(bytes, &error);
    return object ? *object : engine::ParamObject{};
}

class WireTestClient {
public:
    explicit WireTestClient(std::uint16_t port) : socket_(io_) {
        asio::error_code code;
        socket_.connect({asio::ip::make_address("127.0.0.1"), port}, code);
        connected_ = !code;
    }

    bool connected() const { return connected_; }

    void send(const wire::Message& message) {
        wire::Bytes frame;
        wire::encode(message, frame);
        sendRaw(frame);
    }

    void sendRaw(const wire::Bytes& bytes) {
        asio::error_code ignored;
        asio::write(socket_, asio::buffer(bytes), ignored);
    }

    /// The next message, or nullopt when the connection closed, a frame was bad or nothing
    /// came within the bound.
    std::optional<wire::Message> receive(
        std::chrono::milliseconds bound = std::chrono::seconds(5)) {
        while (true) {
            if (auto message = reader_.next()) return message;
            if (reader_.failed() || closed_) return std::nullopt;
            bool done = false;
            asio::error_code code;
            std::size_t count = 0;
            socket_.async_read_some(asio::buffer(buffer_), [&](asio::error_code c, std::size_t n) {
                code = c;
                count = n;
                done = true;
            });
            io_.restart();
            io_.run_for(bound);
            if (!done) {
                socket_.cancel();
                io_.restart();
                io_.run();
                return std::nullopt;
            }
            if (code) {
                closed_ = true;
                return std::nullopt;
            }
            reader_.feed(std::span<const std::uint8_t>(buffer_.data(), count));
        }
    }

    /// The next message if it is a T.
    template <class T>
    std::optional<T> receiveAs() {
        auto message = receive();
        if (!message || !std::holds_alternative<T>(*message)) return std::nullopt;
        return std::get<T>(*message);
    }

    /// True once the server has closed the connection (after any messages still in flight).
    bool closedByServer() {
        while (receive()) {
        }
        return closed_;
    }

    /// Hello and login with the given token; the server's answer.
    std::optional<wire::Message> login(const std::string& zone, const std::string& token,
                                       std::uint8_t action = 0) {
        send(wire::Hello{zone});
        if (!receiveAs<wire::HelloAck>()) return std::nullopt;
        engine::ParamObject params;
        params.putInt("cmdid", 1002);
        params.putText("tk", token);
        params.putInt("lt", 1);
        params.putText("did", "device-1");
        params.putInt("os", 0);
        params.putByte("action", action);
        send(wire::LoginRequest{"", "", zone, binaryOf(params)});
        return receive();
    }

    void sendExtension(const std::string& name, const engine::ParamObject& params,
                       std::int32_t roomId = wire::kNoRoom) {
        send(wire::ExtensionRequest{name, roomId, binaryOf(params)});
    }

private:
    asio::io_context io_;
    asio::ip::tcp::socket socket_;
    wire::FrameReader reader_;
    std::array<std::uint8_t, 4096> buffer_{};
    bool connected_ = false;
    bool closed_ = false;
};

inline engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject params;
    params.putInt("cmdid", cmdid);
    return params;
}

}  // namespace devserver_test
