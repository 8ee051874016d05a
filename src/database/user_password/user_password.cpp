/*
 * Compares a typed password with the stored form and makes salted Argon2i hashes for new ones. The
 * start of the stored text picks the comparison: Argon2 verification, or a caseless match for the
 * plain form. Hashing lives in Local, which create hands out, while checking sits in the base
 * class and needs no cost settings.
 */
#include "database/user_password/user_password.h"

#include <QtCore/QByteArray>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>

#include <argon2.h>

#include <array>

Q_LOGGING_CATEGORY(lcUserPassword, "kd.database.user_password")

namespace {

const QLatin1StringView argon2iPrefix("$argon2i");

// Cost of new hashes: a few tenths of a second and 64 MiB at sign-in is acceptable, and
// makes guessing offline expensive.
constexpr TUserPassword::HashCost hashCost = {3, 1u << 16, 1};
constexpr size_t saltLength = 16;
constexpr size_t hashLength = 32;

} // namespace

TUserPassword::~TUserPassword() = default;

int TUserPassword::check(const QString &typed, const QString &stored) const
{
    // The prefix also fits another variant: "$argon2id$v=19$..." splits into "", "argon2id",
    // "v=19" and so on, and its second part sends it to NotArgon2iHash instead of the plain
    // comparison.
    if (stored.startsWith(argon2iPrefix)) {
        const QStringList parts = stored.split(QLatin1Char('$'));
        if (parts.size() < 3 || !parts.at(0).isEmpty() || parts.at(1) != QLatin1StringView("argon2i"))
            return NotArgon2iHash;
        const QByteArray encoded = stored.toLatin1();
        const QByteArray password = typed.toUtf8();
        const int rc = argon2i_verify(encoded.constData(), password.constData(), size_t(password.size()));
        return rc == ARGON2_OK ? Matches : DoesNotMatch;
    }
    return typed.toUpper() == stored.toUpper() ? Matches : DoesNotMatch;
}

// The caller owns the returned object.
TUserPassword *TUserPassword::create(bool local)
{
    Q_UNUSED(local)
    return new Local;
}

TUserPassword::HashCost TUserPassword::storedHashCost()
{
    return hashCost;
}

// NotArgon2iHash is refused just like a mismatch.
bool TUserPassword::isAccepted(int code)
{
    return code == Matches;
}

bool TUserPassword::matches(const QString &typed, const QString &stored) const
{
    return isAccepted(check(typed, stored));
}

// Only encode uses the cost. Verification reads it from the encoded hash, so hashes made at
// another cost still verify.
TUserPassword::Local::Local(HashCost cost)
    : mCost(cost)
{
}

TUserPassword::Local::~Local() = default;

QString TUserPassword::Local::encode(const QString &password) const
{
    // Four 32-bit words make the 16 bytes of salt; drawing them afresh gives equal passwords
    // different hashes.
    std::array<quint32, saltLength / sizeof(quint32)> salt;
    QRandomGenerator::system()->fillRange(salt.data(), salt.size());

    const QByteArray utf8 = password.toUtf8();
    const size_t encodedLength = argon2_encodedlen(mCost.iterations, mCost.memoryKiB, mCost.lanes, saltLength,
                                                   hashLength, Argon2_i);
    QByteArray encoded(qsizetype(encodedLength), '\0');
    const int rc = argon2i_hash_encoded(mCost.iterations, mCost.memoryKiB, mCost.lanes, utf8.constData(),
                                        size_t(utf8.size()), salt.data(), saltLength, hashLength,
                                        encoded.data(), encodedLength);
    if (rc != ARGON2_OK) {
        qCWarning(lcUserPassword) << "TUserPassword.encode: hashing failed:" << argon2_error_message(rc);
        return QString();
    }
    // The buffer is sized for the longest form; the library ends the text with a NUL.
    return QString::fromLatin1(encoded.constData());
}
