#include "platform/crypto/Crypto.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "support/LogCapture.h"

namespace {

using namespace engine::crypto;

Bytes hex(std::string_view digits) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        out.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(digits.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

Bytes prefix(const Bytes& bytes, std::size_t size) {
    return Bytes(bytes.begin(),
                 bytes.begin() + static_cast<std::ptrdiff_t>(std::min(size, bytes.size())));
}

// NIST SP 800-38A, appendix F: the four plaintext blocks shared by every mode.
const Bytes kNistPlain =
    hex("6bc1bee22e409f96e93d7e117393172a"
        "ae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52ef"
        "f69f2445df4f9b17ad2b417be66c3710");
const Bytes kCbcKey = hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Bytes kCbcIv = hex("000102030405060708090a0b0c0d0e0f");
const Bytes kEcbKey = hex("2b7e151628aed2a6abf7158809cf4f3c");

TEST(Aes, CbcMatchesNistVectorsAndRoundTrips) {
    const Bytes expected =
        hex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"
            "9cfc4e967edb808d679f777bc6702c7d"
            "39f23369a9d9bacfa530e26304231461"
            "b2eb05e2c39be9fcda6c19078c6a9d1b");
    const Bytes cipher = aes256CbcEncrypt(kNistPlain, kCbcKey, kCbcIv);
    ASSERT_EQ(cipher.size(), 80u);  // four blocks and a whole block of padding
    EXPECT_EQ(prefix(cipher, 64), expected);
    EXPECT_EQ(aes256CbcDecrypt(cipher, kCbcKey, kCbcIv), kNistPlain);
}

TEST(Aes, EcbMatchesNistVectorsAndRoundTrips) {
    const Bytes expected =
        hex("3ad77bb40d7a3660a89ecaf32466ef97"
            "f5d3d58503b9699de785895a96fdbaaf"
            "43b1cd7f598ece23881b00e3ed030688"
            "7b0c785e27e8ad3f8223207104725dd4");
    const Bytes cipher = aes128EcbEncrypt(kNistPlain, kEcbKey);
    ASSERT_EQ(cipher.size(), 80u);
    EXPECT_EQ(prefix(cipher, 64), expected);
    EXPECT_EQ(aes128EcbDecrypt(cipher, kEcbKey), kNistPlain);
}

TEST(Aes, PaddingRoundsUpToTheNextWholeBlock) {
    const struct {
        std::size_t plain;
        std::size_t cipher;
    } cases[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {64, 80}};
    for (const auto& c : cases) {
        const Bytes plain(c.plain, 0x5a);
        const Bytes cbc = aes256CbcEncrypt(plain, kCbcKey, kCbcIv);
        const Bytes ecb = aes128EcbEncrypt(plain, kEcbKey);
        EXPECT_EQ(cbc.size(), c.cipher) << c.plain;
        EXPECT_EQ(ecb.size(), c.cipher) << c.plain;
        EXPECT_EQ(aes256CbcDecrypt(cbc, kCbcKey, kCbcIv), plain) << c.plain;
        EXPECT_EQ(aes128EcbDecrypt(ecb, kEcbKey), plain) << c.plain;
    }
}

TEST(Aes, WrongKeyOrDamagedCipherTextIsAFailure) {
    const Bytes cbc = aes256CbcEncrypt(kNistPlain, kCbcKey, kCbcIv);
    const Bytes ecb = aes128EcbEncrypt(kNistPlain, kEcbKey);
    Bytes otherCbcKey = kCbcKey;
    otherCbcKey[0] ^= 0x01;
    Bytes otherEcbKey = kEcbKey;
    otherEcbKey[0] ^= 0x01;
    EXPECT_FALSE(aes256CbcDecrypt(cbc, otherCbcKey, kCbcIv));
    EXPECT_FALSE(aes128EcbDecrypt(ecb, otherEcbKey));

    // In CBC a change to the next-to-last block lands on the same byte of the last plain block:
    // the padding byte 0x10 becomes 0x00 or 0x11, both invalid.
    for (const std::uint8_t change : {std::uint8_t{0x10}, std::uint8_t{0x01}}) {
        Bytes damaged = cbc;
        damaged[63] ^= change;
        EXPECT_FALSE(aes256CbcDecrypt(damaged, kCbcKey, kCbcIv)) << int(change);
    }
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{15}, std::size_t{17}, std::size_t{79}}) {
        EXPECT_FALSE(aes256CbcDecrypt(prefix(cbc, size), kCbcKey, kCbcIv)) << size;
        EXPECT_FALSE(aes128EcbDecrypt(prefix(ecb, size), kEcbKey)) << size;
    }
}

TEST(Aes, EcbPaddingIsCheckedAndStripped) {
    // One ECB block decrypts on its own: a plain block ending in 0x2a is not valid padding,
    // one ending in 0x01 is and loses exactly that byte.
    EXPECT_FALSE(aes128EcbDecrypt(prefix(aes128EcbEncrypt(kNistPlain, kEcbKey), 16), kEcbKey));
    Bytes padded(kNistPlain.begin(), kNistPlain.begin() + 16);
    padded[15] = 0x01;
    const auto plain = aes128EcbDecrypt(prefix(aes128EcbEncrypt(padded, kEcbKey), 16), kEcbKey);
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, prefix(padded, 15));
}

TEST(Aes, KeyOfTheWrongSizeIsAProgrammerError) {
    testing_support::ScopedAssertCapture asserts;
    EXPECT_TRUE(aes256CbcEncrypt(kNistPlain, kEcbKey, kCbcIv).empty());
    EXPECT_FALSE(aes256CbcDecrypt(Bytes(16), kCbcKey, prefix(kCbcIv, 8)));
    EXPECT_TRUE(aes128EcbEncrypt(kNistPlain, kCbcKey).empty());
    EXPECT_FALSE(aes128EcbDecrypt(Bytes(16), kCbcKey));
    EXPECT_EQ(asserts.count(), 4);
}

TEST(Pbkdf2, MatchesRfc6070Vectors) {
    const struct {
        std::string password;
        std::string salt;
        int iterations;
        std::string expected;
    } cases[] = {
        {"password", "salt", 1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password", "salt", 4096, "4b007901b765489abead49d926f721d065a429c1"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases) {
        const Bytes derived =
            pbkdf2HmacSha1(c.password, bytesOf(c.salt), c.iterations, c.expected.size() / 2);
        EXPECT_EQ(hexLower(derived), c.expected) << c.iterations;
    }
}

TEST(Pbkdf2, LongerOutputContinuesTheSameStream) {
    // A 48-byte derivation (key then vector) starts with the 20-byte one.
    const Bytes first = pbkdf2HmacSha1("password", bytesOf("salt"), 2, 20);
    const Bytes longer = pbkdf2HmacSha1("password", bytesOf("salt"), 2, 48);
    ASSERT_EQ(longer.size(), 48u);
    EXPECT_EQ(prefix(longer, 20), first);
}

TEST(Digest, Md5AndSha256MatchPublishedVectors) {
    const struct {
        std::string input;
        std::string md5;
    } md5Cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    };
    for (const auto& c : md5Cases) EXPECT_EQ(md5Hex(c.input), c.md5) << c.input;

    const struct {
        std::string input;
        std::string sha;
    } shaCases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const auto& c : shaCases) EXPECT_EQ(hexLower(sha256(c.input)), c.sha) << c.input;
}

TEST(Base64, EncodesAndDecodesRfc4648Vectors) {
    const struct {
        std::string plain;
        std::string encoded;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff", "+/8="},
        {std::string("\0\0\0", 3), "AAAA"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base64Encode(c.plain), c.encoded);
        const auto decoded = base64Decode(c.encoded);
        ASSERT_TRUE(decoded) << c.encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), c.plain);
    }
}

TEST(Base64, RefusesMalformedText) {
    for (const char* bad : {"Zg=", "Zg===", "Z===", "====", "Zm9v!A==", "Zh==", "Zm9=", "Zm=v",
                            "=Zg=", "Zg==Zg==", "Zm9v\n", "Zm9v Zm9v", "Zm9-", "Zm9_"}) {
        EXPECT_FALSE(base64Decode(bad)) << bad;
    }
}

TEST(Uuid, RandomVersionFourInCanonicalText) {
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const std::string uuid = randomUuid();
        EXPECT_TRUE(std::regex_match(uuid, form)) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 64u);
}

}  // namespace
