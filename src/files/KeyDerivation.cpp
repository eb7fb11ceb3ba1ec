// SHA1_Transform, the one compression of a block, is what makes the precomputed HMAC
// states pay: libcrypto 3 marks its low-level digest calls deprecated, not gone, and
// offers no other way to reach the compression.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "KeyDerivation.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace tbx {

namespace {

constexpr int kBlock = SHA_CBLOCK;         // 64
constexpr int kDigest = SHA_DIGEST_LENGTH; // 20

using Digest = std::array<unsigned char, kDigest>;

// The digest a SHA-1 state holds after whole blocks, big-endian as SHA-1 writes it.
Digest digestOf(const SHA_CTX& state) {
    Digest out{};
    const SHA_LONG h[5] = {state.h0, state.h1, state.h2, state.h3, state.h4};
    for (int i = 0; i < 5; ++i) {
        out[static_cast<size_t>(4 * i)] = static_cast<unsigned char>(h[i] >> 24);
        out[static_cast<size_t>(4 * i + 1)] = static_cast<unsigned char>(h[i] >> 16);
        out[static_cast<size_t>(4 * i + 2)] = static_cast<unsigned char>(h[i] >> 8);
        out[static_cast<size_t>(4 * i + 3)] = static_cast<unsigned char>(h[i]);
    }
    return out;
}

// The last block of a message that is one block of key pad and then one digest: the
// digest, the 0x80 that ends the message, zeros, and the length in bits (84 bytes).
struct DigestBlock {
    DigestBlock() {
        bytes.fill(0);
        bytes[kDigest] = 0x80;
        const unsigned bits = (kBlock + kDigest) * 8;
        bytes[kBlock - 2] = static_cast<unsigned char>(bits >> 8);
        bytes[kBlock - 1] = static_cast<unsigned char>(bits);
    }
    void set(const Digest& d) { std::copy(d.begin(), d.end(), bytes.begin()); }
    std::array<unsigned char, kBlock> bytes;
};

// HMAC-SHA1 of a digest-sized message under the password, from the two precomputed states.
Digest hmacOfDigest(const SHA_CTX& inner, const SHA_CTX& outer, DigestBlock& block,
                    const Digest& message) {
    SHA_CTX state = inner;
    block.set(message);
    SHA1_Transform(&state, block.bytes.data());
    const Digest innerDigest = digestOf(state);
    state = outer;
    block.set(innerDigest);
    SHA1_Transform(&state, block.bytes.data());
    return digestOf(state);
}

} // namespace

QByteArray pbkdf2HmacSha1(const QByteArray& password, const QByteArray& salt, int rounds,
                          int length) {
    if (rounds <= 0 || length <= 0)
        return {};

    // The HMAC key: the password, or its digest when longer than a block, zero-padded.
    std::array<unsigned char, kBlock> key{};
    if (password.size() > kBlock) {
        SHA1(reinterpret_cast<const unsigned char*>(password.constData()),
             static_cast<size_t>(password.size()), key.data());
    } else {
        std::memcpy(key.data(), password.constData(), static_cast<size_t>(password.size()));
    }
    std::array<unsigned char, kBlock> pad{};
    SHA_CTX inner;
    SHA_CTX outer;
    SHA1_Init(&inner);
    SHA1_Init(&outer);
    for (int i = 0; i < kBlock; ++i)
        pad[static_cast<size_t>(i)] = key[static_cast<size_t>(i)] ^ 0x36;
    SHA1_Update(&inner, pad.data(), pad.size());
    for (int i = 0; i < kBlock; ++i)
        pad[static_cast<size_t>(i)] = key[static_cast<size_t>(i)] ^ 0x5c;
    SHA1_Update(&outer, pad.data(), pad.size());

    QByteArray out;
    out.reserve(length);
    DigestBlock block;
    for (unsigned index = 1; out.size() < length; ++index) {
        // U1 = HMAC(password, salt || INT(index)): the salt is of any length, so the
        // first round goes through the ordinary update from the precomputed states.
        const unsigned char counter[4] = {
            static_cast<unsigned char>(index >> 24), static_cast<unsigned char>(index >> 16),
            static_cast<unsigned char>(index >> 8), static_cast<unsigned char>(index)};
        SHA_CTX state = inner;
        SHA1_Update(&state, salt.constData(), static_cast<size_t>(salt.size()));
        SHA1_Update(&state, counter, sizeof counter);
        Digest u{};
        SHA1_Final(u.data(), &state);
        state = outer;
        SHA1_Update(&state, u.data(), u.size());
        SHA1_Final(u.data(), &state);

        Digest t = u;
        for (int round = 1; round < rounds; ++round) {
            u = hmacOfDigest(inner, outer, block, u);
            for (int i = 0; i < kDigest; ++i)
                t[static_cast<size_t>(i)] ^= u[static_cast<size_t>(i)];
        }
        const int take = std::min<int>(kDigest, length - static_cast<int>(out.size()));
        out.append(reinterpret_cast<const char*>(t.data()), take);
        OPENSSL_cleanse(t.data(), t.size());
        OPENSSL_cleanse(u.data(), u.size());
    }
    OPENSSL_cleanse(key.data(), key.size());
    OPENSSL_cleanse(pad.data(), pad.size());
    OPENSSL_cleanse(&inner, sizeof inner);
    OPENSSL_cleanse(&outer, sizeof outer);
    return out;
}

} // namespace tbx
