// The key of a game file: derived from the password and the file's salt (kept for the
// process), given to each new handle, and changed with the password.

#include "Database.h"

#include "DatabaseEngine.h"
#include "KeyDerivation.h"

#include <map>

#include <openssl/crypto.h>

namespace tbx {

using namespace engine;

namespace {

#ifdef TOMBOLIX_KEY_ROUNDS
int g_keyDerivationRounds = 0;
#endif

// The engine's key derivation: PBKDF2 with HMAC-SHA1 over the password and the
// file's salt, as many rounds as the engine's default, into a 256-bit key.
constexpr int kDefaultKeyRounds = 64000;
constexpr int kSaltSize = 16;
constexpr int kKeySize = 32;

int keyRounds() {
#ifdef TOMBOLIX_KEY_ROUNDS
    if (g_keyDerivationRounds > 0)
        return g_keyDerivationRounds;
#endif
    return kDefaultKeyRounds;
}

// The key of an existing file in the engine's raw form (key and salt in hex), so that
// the engine does not derive it again. Deriving costs tens of milliseconds and an open
// needs the key for two connections, a Save As for the copy as well: the keys derived
// last are kept for the life of the process, as the password itself is.
QByteArray rawKeyFor(sqlite3* db, const QByteArray& password) {
    // The salt is read through the engine's own handle on the file, the one whose
    // locks guard it, rather than through a handle opened for the purpose.
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return {};
    QByteArray salt(kSaltSize, '\0');
    if (file->pMethods->xRead(file, salt.data(), kSaltSize, 0) != SQLITE_OK)
        return {}; // a new or tiny file: the engine decides what it is
    const int rounds = keyRounds();
    const QByteArray cacheKey = password + '\0' + salt + QByteArray::number(rounds);
    static std::map<QByteArray, QByteArray> derived;
    if (const auto it = derived.find(cacheKey); it != derived.end())
        return it->second;
    QByteArray key = pbkdf2HmacSha1(password, salt, rounds, kKeySize);
    if (key.size() != kKeySize)
        return {};
    const QByteArray raw = "x'" + key.toHex() + salt.toHex() + '\'';
    OPENSSL_cleanse(key.data(), static_cast<size_t>(key.size()));
    if (derived.size() >= 8)
        derived.clear();
    derived.emplace(cacheKey, raw);
    return raw;
}

} // namespace

void engine::applyKey(sqlite3* db, const QString& password, bool creating) {
    const QByteArray secret = password.toUtf8();
    const QByteArray raw = creating ? QByteArray() : rawKeyFor(db, secret);
    const QByteArray& key = raw.isEmpty() ? secret : raw;
    check(db, sqlite3_key(db, key.constData(), static_cast<int>(key.size())));
#ifdef TOMBOLIX_KEY_ROUNDS
    if (raw.isEmpty() && g_keyDerivationRounds > 0) {
        const QByteArray pragma = "PRAGMA kdf_iter = " + QByteArray::number(g_keyDerivationRounds);
        check(db, sqlite3_exec(db, pragma.constData(), nullptr, nullptr, nullptr));
    }
#endif
}

#ifdef TOMBOLIX_KEY_ROUNDS
void Database::setKeyDerivationRounds(int rounds) {
    g_keyDerivationRounds = rounds;
}
#endif

void Database::setPassword(const QString& oldPassword, const QString& newPassword) {
    Q_UNUSED(oldPassword);
    const QByteArray key = newPassword.toUtf8();
    check(m_db, sqlite3_rekey(m_db, key.constData(), static_cast<int>(key.size())));
}

} // namespace tbx
