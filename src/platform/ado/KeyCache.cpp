#include "platform/ado/KeyCache.h"

#include "platform/ado/Pbkdf2.h"

#include <sqlcipher/sqlite3.h>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <QHash>

#include <atomic>
#include <future>
#include <mutex>
#include <optional>

namespace ado {

namespace {

constexpr int kSaltSize = 16;
constexpr int kKeySize = 32;

// How the engine derives a file's key from its password: the iterations and
// the digest of its PBKDF2, as it reports them on a database of its own.
struct Derivation {
    int iterations = 0;
    const EVP_MD* digest = nullptr;
};

QByteArray pragmaText(sqlite3* db, const char* pragma) {
    sqlite3_stmt* st = nullptr;
    QByteArray out;
    if (sqlite3_prepare_v2(db, pragma, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

Derivation engineDerivation() {
    Derivation d;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_key(db, "k", 1);
        // Only a cipher with a key of 256 bits is known here; any other is
        // left to derive its keys itself.
        if (pragmaText(db, "PRAGMA cipher").toUpper().contains("256")) {
            d.iterations = pragmaText(db, "PRAGMA kdf_iter").toInt();
            // Engines before version 4 have one algorithm and no pragma to name it.
            const QByteArray algorithm = pragmaText(db, "PRAGMA cipher_kdf_algorithm").toUpper();
            if (algorithm.isEmpty() || algorithm.endsWith("SHA1")) d.digest = EVP_sha1();
            else if (algorithm.endsWith("SHA256")) d.digest = EVP_sha256();
            else if (algorithm.endsWith("SHA512")) d.digest = EVP_sha512();
        }
    }
    sqlite3_close(db);
    if (d.iterations <= 0) d.digest = nullptr;
    return d;
}

const Derivation& derivation() {
    static const Derivation d = engineDerivation();
    return d;
}

std::atomic<int> derived{0};

// The key in the engine's form for a raw key: x'<hex>'.
QByteArray derive(const QByteArray& password, const QByteArray& salt) {
    const Derivation& d = derivation();
    if (!d.digest || salt.size() != kSaltSize || password.isEmpty()) return {};
    // SHA-1, the engine's digest here, by the quicker routine that gives the
    // same key.
    if (d.digest == EVP_sha1()) {
        const QByteArray key = pbkdf2HmacSha1(password, salt, d.iterations, kKeySize);
        if (key.size() != kKeySize) return {};
        ++derived;
        return "x'" + key.toHex() + "'";
    }
    unsigned char key[kKeySize];
    if (PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), kSaltSize, d.iterations, d.digest,
                          kKeySize, key) != 1)
        return {};
    ++derived;
    return "x'" + QByteArray(reinterpret_cast<const char*>(key), kKeySize).toHex() + "'";
}

// The engine authenticates and decrypts each page through the crypto
// library (a two-round PBKDF2 for the authentication key, AES-256 in CBC
// mode, an HMAC over the page), and the library looks each algorithm up on
// its first use in the process, some milliseconds in all. Using them once
// here, on the thread that derives a key ahead, has those lookups done before
// the program opens its database; nothing secret is used.
void lookUpTheEnginesAlgorithms() {
    static const unsigned char salt[kSaltSize] = {};
    unsigned char out[kKeySize];
    (void)PKCS5_PBKDF2_HMAC_SHA1("k", 1, salt, kSaltSize, 2, kKeySize, out);
    if (EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new()) {
        (void)EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, out, salt, 0);
        EVP_CIPHER_CTX_free(ctx);
    }
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macSize = 0;
    (void)HMAC(EVP_sha1(), out, kKeySize, salt, kSaltSize, mac, &macSize);
}

// A key derived ahead, with the engine's algorithms looked up meanwhile.
QByteArray deriveAhead(const QByteArray& password, const QByteArray& salt) {
    QByteArray key = derive(password, salt);
    lookUpTheEnginesAlgorithms();
    return key;
}

// Keys derived or being derived in this run, by password and salt (never
// destroyed: a derivation may still run when the program ends).
struct Cache {
    std::mutex lock;
    QHash<QByteArray, std::shared_future<QByteArray>> keys;
};

Cache& cache() {
    static auto* c = new Cache;
    return *c;
}

QByteArray cacheKey(const QByteArray& password, const QByteArray& salt) {
    return QByteArray::number(password.size()) + ':' + password + salt;
}

}  // namespace

QByteArray saltOf(const QByteArray& head) { return head.size() < kSaltSize ? QByteArray() : head.left(kSaltSize); }

void prepareKey(const QString& password, const QByteArray& salt) {
    const QByteArray pass = password.toUtf8();
    if (pass.isEmpty() || salt.size() != kSaltSize) return;
    Cache& c = cache();
    std::lock_guard guard(c.lock);
    const QByteArray k = cacheKey(pass, salt);
    if (c.keys.contains(k)) return;
    c.keys.insert(k, std::async(std::launch::async, [pass, salt] { return deriveAhead(pass, salt); }).share());
}

QByteArray keyFor(const QString& password, const QByteArray& salt) {
    const QByteArray pass = password.toUtf8();
    if (pass.isEmpty() || salt.size() != kSaltSize) return {};
    Cache& c = cache();
    std::shared_future<QByteArray> key;
    std::optional<std::promise<QByteArray>> mine;
    {
        std::lock_guard guard(c.lock);
        const QByteArray k = cacheKey(pass, salt);
        const auto it = c.keys.constFind(k);
        if (it != c.keys.cend()) {
            key = *it;
        } else {
            mine.emplace();
            key = mine->get_future().share();
            c.keys.insert(k, key);
        }
    }
    // Derived outside the lock; whoever asks for the same key meanwhile
    // waits for this one.
    if (mine) mine->set_value(derive(pass, salt));
    return key.get();
}

int keysDerived() { return derived.load(); }

}  // namespace ado
