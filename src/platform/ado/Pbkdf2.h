#pragma once
// PBKDF2 with HMAC-SHA1, the function the database engine derives a file's
// key with. It gives exactly what the general routine of the crypto library
// gives, at a fraction of its cost: the HMAC's inner and outer digest states
// for the password are computed once, and each of the many iterations then
// costs two blocks of the digest, without the general routine's copying,
// allocating and wiping of contexts (which took most of a program's start).

#include <QByteArray>

namespace ado {

// The first `length` bytes of PBKDF2-HMAC-SHA1 of `password` and `salt` over
// `iterations` rounds; empty when `iterations` or `length` is not positive.
QByteArray pbkdf2HmacSha1(const QByteArray& password, const QByteArray& salt, int iterations, int length);

}  // namespace ado
