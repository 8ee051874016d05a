#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// The program's version record, read once from the version block built into the program.
// It also builds the User-Agent text that every HTTP request of the program carries.
class TProgramVersion
{
public:
    // Parses a version text as a version block holds it: "7.6.0.0", or the four numbers
    // separated by a comma and a blank ("7, 6, 0, 0"), which reads the same.
    explicit TProgramVersion(const QString &productVersion, const QString &copyright = QString());

    // Frees the record; the next instance() builds it again.
    static void destroyInstance();
    static TProgramVersion *instance();

    QString copyright() const;
    // The four numbers major, minor, release and build: the first four "."-separated parts,
    // each trimmed and read as a decimal number; 0 for a part that is missing or not a number.
    QList<int> numbers() const;
    // The product name the application runs under (main sets it to the settings' name),
    // "Cloud", "/", the version text and the operating system in parentheses. Built on
    // first use and kept.
    QString userAgent();
    QString versionText() const;

private:
    QString m_copyright;
    QString m_versionText;
    QList<int> m_numbers;
    QString m_userAgent;
};
