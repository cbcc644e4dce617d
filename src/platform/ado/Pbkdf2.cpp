#include "platform/ado/Pbkdf2.h"

// The digest's block-level interface (kept by the library, though marked as
// superseded by its general one) is what lets the HMAC states be reused.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstring>

namespace ado {

namespace {

constexpr int kBlock = SHA_CBLOCK;          // 64
constexpr int kDigest = SHA_DIGEST_LENGTH;  // 20

// HMAC-SHA1 with the key's inner and outer states computed once.
class Hmac {
public:
    explicit Hmac(const QByteArray& key) {
        unsigned char k[kBlock] = {};
        if (key.size() > kBlock) {
            SHA1(reinterpret_cast<const unsigned char*>(key.constData()), static_cast<size_t>(key.size()), k);
        } else {
            std::memcpy(k, key.constData(), static_cast<size_t>(key.size()));
        }
        unsigned char pad[kBlock];
        for (int i = 0; i < kBlock; ++i) pad[i] = k[i] ^ 0x36;
        SHA1_Init(&inner_);
        SHA1_Update(&inner_, pad, kBlock);
        for (int i = 0; i < kBlock; ++i) pad[i] = k[i] ^ 0x5c;
        SHA1_Init(&outer_);
        SHA1_Update(&outer_, pad, kBlock);
        OPENSSL_cleanse(k, sizeof k);
        OPENSSL_cleanse(pad, sizeof pad);
        constexpr unsigned bits = (kBlock + kDigest) * 8;
        block_[kDigest] = 0x80;
        block_[kBlock - 2] = static_cast<unsigned char>(bits >> 8);
        block_[kBlock - 1] = static_cast<unsigned char>(bits & 0xff);
    }
    ~Hmac() {
        OPENSSL_cleanse(block_, sizeof block_);
        OPENSSL_cleanse(&inner_, sizeof inner_);
        OPENSSL_cleanse(&outer_, sizeof outer_);
    }
    Hmac(const Hmac&) = delete;
    Hmac& operator=(const Hmac&) = delete;

    // out = HMAC(key, data)
    void mac(const unsigned char* data, size_t size, unsigned char* out) const {
        SHA_CTX c = inner_;
        SHA1_Update(&c, data, size);
        SHA1_Final(out, &c);
        c = outer_;
        SHA1_Update(&c, out, kDigest);
        SHA1_Final(out, &c);
        OPENSSL_cleanse(&c, sizeof c);
    }

    // out = HMAC(key, in) for a message of one digest's length, the rounds
    // after the first: each hash is then one block, padded once here.
    void macOfDigest(const unsigned char* in, unsigned char* out) {
        std::memcpy(block_, in, kDigest);
        SHA_CTX c = inner_;
        SHA1_Transform(&c, block_);
        digestOf(c, block_);
        c = outer_;
        SHA1_Transform(&c, block_);
        digestOf(c, out);
    }

private:
    // The state's digest, big-endian.
    static void digestOf(const SHA_CTX& c, unsigned char* out) {
        const SHA_LONG h[5] = {c.h0, c.h1, c.h2, c.h3, c.h4};
        for (int i = 0; i < 5; ++i) {
            out[4 * i] = static_cast<unsigned char>(h[i] >> 24);
            out[4 * i + 1] = static_cast<unsigned char>(h[i] >> 16);
            out[4 * i + 2] = static_cast<unsigned char>(h[i] >> 8);
            out[4 * i + 3] = static_cast<unsigned char>(h[i]);
        }
    }
    // A digest after the key's block, padded: 0x80, zeros, and the message's
    // length in bits (one block and one digest) at the end.
    unsigned char block_[kBlock] = {};
    SHA_CTX inner_;
    SHA_CTX outer_;
};

}  // namespace

QByteArray pbkdf2HmacSha1(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
    if (iterations <= 0 || length <= 0) return {};
    Hmac hmac(password);
    QByteArray out(length, '\0');
    QByteArray first = salt + QByteArray(4, '\0');
    unsigned char u[kDigest];
    unsigned char t[kDigest];
    for (int block = 1, done = 0; done < length; ++block, done += kDigest) {
        // U1 = HMAC(P, S || INT(block)); T = U1 ^ U2 ^ ... ^ Uc
        const auto n = static_cast<quint32>(block);
        first[salt.size()] = static_cast<char>(n >> 24);
        first[salt.size() + 1] = static_cast<char>(n >> 16);
        first[salt.size() + 2] = static_cast<char>(n >> 8);
        first[salt.size() + 3] = static_cast<char>(n);
        hmac.mac(reinterpret_cast<const unsigned char*>(first.constData()), static_cast<size_t>(first.size()), u);
        std::memcpy(t, u, kDigest);
        for (int i = 1; i < iterations; ++i) {
            hmac.macOfDigest(u, u);
            for (int j = 0; j < kDigest; ++j) t[j] ^= u[j];
        }
        std::memcpy(out.data() + done, t, static_cast<size_t>(std::min(kDigest, length - done)));
    }
    OPENSSL_cleanse(u, sizeof u);
    OPENSSL_cleanse(t, sizeof t);
    return out;
}

}  // namespace ado
