#include <openssl/evp.h>

#include <climits>
#include <memory>

#include "platform/core/Assert.h"
#include "platform/crypto/Crypto.h"

namespace engine::crypto {
namespace {

constexpr std::size_t kBlockSize = 16;

struct FreeCipherContext {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, FreeCipherContext>;

enum class Direction { Decrypt = 0, Encrypt = 1 };

// One whole pass of the cipher with PKCS#7 padding (OpenSSL's default). nullopt when OpenSSL
// refuses: for decryption that is a length that is not whole blocks or padding that does not
// check out, which is also how a wrong key shows.
std::optional<Bytes> run(const EVP_CIPHER* cipher, Direction direction, ByteView input,
                         ByteView key, ByteView iv) {
    if (input.size() > static_cast<std::size_t>(INT_MAX) - kBlockSize) return std::nullopt;
    const CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) return std::nullopt;
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(),
                          iv.empty() ? nullptr : iv.data(), static_cast<int>(direction)) != 1) {
        return std::nullopt;
    }
    Bytes output(input.size() + kBlockSize);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int finalWritten = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

bool keysFit(ByteView key, std::size_t keySize, ByteView iv, std::size_t ivSize) {
    ENGINE_ASSERT(key.size() == keySize, "AES key has the wrong size");
    ENGINE_ASSERT(iv.size() == ivSize, "AES initialisation vector has the wrong size");
    return key.size() == keySize && iv.size() == ivSize;
}

}  // namespace

Bytes aes256CbcEncrypt(ByteView plain, ByteView key, ByteView iv) {
    if (!keysFit(key, 32, iv, kBlockSize)) return {};
    return run(EVP_aes_256_cbc(), Direction::Encrypt, plain, key, iv).value_or(Bytes{});
}

std::optional<Bytes> aes256CbcDecrypt(ByteView cipher, ByteView key, ByteView iv) {
    if (!keysFit(key, 32, iv, kBlockSize)) return std::nullopt;
    return run(EVP_aes_256_cbc(), Direction::Decrypt, cipher, key, iv);
}

Bytes aes128EcbEncrypt(ByteView plain, ByteView key) {
    if (!keysFit(key, 16, {}, 0)) return {};
    return run(EVP_aes_128_ecb(), Direction::Encrypt, plain, key, {}).value_or(Bytes{});
}

std::optional<Bytes> aes128EcbDecrypt(ByteView cipher, ByteView key) {
    if (!keysFit(key, 16, {}, 0)) return std::nullopt;
    return run(EVP_aes_128_ecb(), Direction::Decrypt, cipher, key, {});
}

}  // namespace engine::crypto
