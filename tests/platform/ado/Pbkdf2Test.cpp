// The key derivation gives what the crypto library's general routine gives:
// the published vectors, and the library's own results for keys longer
// than a digest block, several output blocks and a single round.
#include "platform/ado/Pbkdf2.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <tuple>

namespace {

struct Vector {
    QByteArray password, salt;
    int iterations;
    QByteArray hex;
};

TEST(Pbkdf2, GivesThePublishedVectors) {
    const Vector vectors[] = {
        {"password", "salt", 1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password", "salt", 4096, "4b007901b765489abead49d926f721d065a429c1"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {QByteArray("pass\0word", 9), QByteArray("sa\0lt", 5), 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Vector& v : vectors) {
        const int length = static_cast<int>(v.hex.size() / 2);
        EXPECT_EQ(ado::pbkdf2HmacSha1(v.password, v.salt, v.iterations, length).toHex(), v.hex) << v.password.constData() << " " << v.iterations;
    }
}

TEST(Pbkdf2, GivesWhatTheLibraryGives) {
    const QByteArray longPassword(150, 'k');
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    for (const auto& [password, iterations, length] :
         {std::tuple{QByteArray("clave"), 1, 32}, std::tuple{QByteArray("clave"), 1000, 32}, std::tuple{longPassword, 3, 45},
          std::tuple{QByteArray(64, 'x'), 10, 20}, std::tuple{QByteArray("a"), 64000, 32}}) {
        QByteArray expected(length, '\0');
        ASSERT_EQ(PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                                    reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                                    iterations, EVP_sha1(), length, reinterpret_cast<unsigned char*>(expected.data())),
                  1);
        EXPECT_EQ(ado::pbkdf2HmacSha1(password, salt, iterations, length).toHex(), expected.toHex())
            << password.size() << " " << iterations << " " << length;
    }
}

TEST(Pbkdf2, NothingForNoRoundsOrNoLength) {
    EXPECT_TRUE(ado::pbkdf2HmacSha1("password", "salt", 0, 20).isEmpty());
    EXPECT_TRUE(ado::pbkdf2HmacSha1("password", "salt", 1, 0).isEmpty());
}

}  // namespace
