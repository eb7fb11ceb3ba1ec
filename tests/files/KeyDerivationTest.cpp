#include "files/KeyDerivation.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

namespace tbx {
namespace {

QByteArray libcryptoKey(const QByteArray& password, const QByteArray& salt, int rounds,
                        int length) {
    QByteArray out(length, '\0');
    EXPECT_EQ(PKCS5_PBKDF2_HMAC_SHA1(password.constData(), static_cast<int>(password.size()),
                                     reinterpret_cast<const unsigned char*>(salt.constData()),
                                     static_cast<int>(salt.size()), rounds, length,
                                     reinterpret_cast<unsigned char*>(out.data())),
              1);
    return out;
}

// The published vectors (RFC 6070), then every kind of password, salt, round count and
// length against libcrypto's own derivation: a game file's key must come out byte for byte.
TEST(KeyDerivationTest, GivesTheSameBytesAsLibcrypto) {
    EXPECT_EQ(pbkdf2HmacSha1("password", "salt", 1, 20).toHex(),
              QByteArray("0c60c80f961f0e71f3a9b524af6012062fe037a6"));
    EXPECT_EQ(pbkdf2HmacSha1("password", "salt", 4096, 20).toHex(),
              QByteArray("4b007901b765489abead49d926f721d065a429c1"));
    EXPECT_EQ(
        pbkdf2HmacSha1("passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25)
            .toHex(),
        QByteArray("3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"));
    EXPECT_EQ(
        pbkdf2HmacSha1(QByteArray("pass\0word", 9), QByteArray("sa\0lt", 5), 4096, 16).toHex(),
        QByteArray("56fa6aa75548099dcc37d7f03425e0c3"));

    struct Case {
        QByteArray password;
        QByteArray salt;
        int rounds;
        int length;
    };
    const QByteArray salt16 = QByteArray::fromHex("00ff10ef20df30cf40bf50af609f708f");
    const std::vector<Case> cases = {
        {"", salt16, 1, 32},
        {"741QRmoz86093", salt16, 2, 32},
        {"741QRmoz86093", salt16, 64000, 32},
        {QByteArray(64, 'x'), salt16, 3, 32}, // a whole block: used as it is
        {QByteArray(65, 'y'), salt16, 3, 32}, // longer than a block: its digest is the key
        {QByteArray(200, '\xe9'), "", 7, 45}, // no salt, three blocks of output
        {"p\xc3\xa4ss", QByteArray(100, 's'), 1000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password.toHex().left(16).toStdString() + " rounds " +
                     std::to_string(c.rounds));
        EXPECT_EQ(pbkdf2HmacSha1(c.password, c.salt, c.rounds, c.length),
                  libcryptoKey(c.password, c.salt, c.rounds, c.length));
    }
    EXPECT_TRUE(pbkdf2HmacSha1("a", "b", 0, 32).isEmpty());
    EXPECT_TRUE(pbkdf2HmacSha1("a", "b", 1, 0).isEmpty());
}

} // namespace
} // namespace tbx
