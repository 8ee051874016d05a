#pragma once

#include <QtCore/QString>

// Checks a typed password against the form kept in G_USER.PASS_WORD and makes the form
// to keep for a new one. Two stored forms are read: Argon2i encoded hashes, and an older
// plain form (trimmed, upper case) that is compared without regard to case. Only hashes
// are ever written.
class TUserPassword
{
public:
    class Local;

    // Outcomes of check().
    enum CheckCode {
        Matches = 0,
        DoesNotMatch = 1,
        NotArgon2iHash = 4
    };

    // What making a new hash costs: passes over the memory, the memory in KiB and the lanes.
    struct HashCost
    {
        quint32 iterations = 0;
        quint32 memoryKiB = 0;
        quint32 lanes = 0;
    };

    virtual ~TUserPassword();

    // The form to store for a new password. A null QString when no hash could be made:
    // the caller must then store nothing (an empty stored text would accept an empty
    // password).
    virtual QString encode(const QString &password) const = 0;

    int check(const QString &typed, const QString &stored) const;
    bool matches(const QString &typed, const QString &stored) const;

    // The flag says which connection asks; every connection checks passwords the same way.
    static TUserPassword *create(bool local);
    // The cost of the hashes the program stores.
    static HashCost storedHashCost();
    static bool isAccepted(int code);

protected:
    TUserPassword() = default;
};

class TUserPassword::Local : public TUserPassword
{
public:
    explicit Local(HashCost cost = storedHashCost());
    ~Local() override;

    QString encode(const QString &password) const override;

private:
    HashCost mCost;
};
