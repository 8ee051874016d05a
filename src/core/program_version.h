#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// The program's version record, read from the version block built into the program.
class TProgramVersion
{
public:
    explicit TProgramVersion(const QString &productVersion);

    static TProgramVersion *instance();

    // The four numbers of the product version, major first; a part that is missing or not
    // a decimal number counts as 0.
    QList<int> numbers() const;
    QString productVersion() const;

private:
    QString m_productVersion;
    QList<int> m_numbers;
};
