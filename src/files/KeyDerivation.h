#pragma once

#include <QByteArray>

namespace tbx {

// PBKDF2 with HMAC-SHA1 (RFC 8018), the derivation a game file's key is made with:
// `length` bytes from the password, the salt and the rounds. The same bytes as
// libcrypto's PKCS5_PBKDF2_HMAC_SHA1, at about twice its pace: the HMAC's inner and outer
// SHA-1 states of the password are computed once, and each round is then one
// compression of libcrypto's SHA-1 for each of the two. Empty when `rounds` or `length`
// is not positive.
QByteArray pbkdf2HmacSha1(const QByteArray& password, const QByteArray& salt, int rounds,
                          int length);

} // namespace tbx
