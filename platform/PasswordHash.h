#pragma once
// The maintenance password is never stored as typed: the store keeps a libsodium password hash
// (Argon2id with the interactive limits, salt and parameters inside the text), checked on each prompt.

#include <QString>

namespace platform::password {

// The hash text of the password (UTF-8 bytes hashed); empty when hashing fails (out of memory).
QString hash(const QString& password);

// True when the password matches the hash text; false for a wrong password and for any text that is
// not a hash of this kind.
bool verify(const QString& hashText, const QString& password);

} // namespace platform::password
