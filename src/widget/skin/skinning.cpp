/*
 * Keeps the product's look in three function-local statics: the colours by role number, the
 * application number and the image suffix. buildColorTable has to run before color() can give
 * useful answers; until then the table is empty and the application number is 0. The suffix is set
 * separately and is read by the button image table while that builds its icons.
 */
#include "widget/skin/skinning.h"

#include <QtCore/QMap>

namespace {

QMap<int, QColor> &colorTable()
{
    static QMap<int, QColor> table;
    return table;
}

int &productAppNum()
{
    static int number = 0;
    return number;
}

QString &productImageSuffix()
{
    static QString suffix;
    return suffix;
}

} // namespace

TSkinning::TSkinning() = default;

int TSkinning::appNum()
{
    return productAppNum();
}

// Sets roles 0 to 59; a second call overwrites them all, so the product can be changed.
void TSkinning::buildColorTable(int appNum)
{
    productAppNum() = appNum;
    QMap<int, QColor> &t = colorTable();
    // Yarvela (application number 1) is green, every other product blue.
    const bool green = appNum == 1;
    // Copies the colour as it is at that moment, so the source role must be inserted earlier in
    // this method. A later change to the source doesn't reach the copy.
    const auto copy = [&t](int role, int from) { t.insert(role, t.value(from)); };
    t.insert(0, QColor(Qt::black));
    t.insert(1, QColor(Qt::white));
    t.insert(2, QColor(0x68, 0xB6, 0x19));
    t.insert(3, QColor(0xD8, 0x33, 0x33));
    t.insert(4, QColor(0xFF, 0xDE, 0x00));
    t.insert(5, QColor(0x00, 0x99, 0xCC));
    t.insert(6, QColor(0xFF, 0x99, 0x00));
    t.insert(7, QColor(0x00, 0x99, 0xCC));
    t.insert(8, QColor(0x66, 0xCC, 0x00));
    t.insert(9, QColor(0x33, 0x99, 0xFF));
    t.insert(10, QColor(0x86, 0xE2, 0x33));
    t.insert(11, QColor(0x6D, 0xB5, 0xFF));
    // With application number 1 role 12 takes role 10's green, otherwise role 11's blue. Roles 17,
    // 48 and 49 choose in the same way.
    copy(12, green ? 10 : 11);
    t.insert(13, QColor(0xEF, 0xFA, 0xE5));
    t.insert(14, QColor(0xEB, 0xF4, 0xFF));
    t.insert(15, QColor(0x00, 0x55, 0x31));
    t.insert(16, QColor(0x0C, 0x31, 0x5A));
    copy(17, green ? 15 : 16);
    copy(18, 2);
    copy(19, 7);
    copy(20, 4);
    copy(21, 6);
    copy(22, 3);
    copy(23, 3);
    t.insert(24, QColor(0xD8, 0xD8, 0xD8));
    t.insert(25, QColor(0xCC, 0xFF, 0xCC));
    t.insert(26, QColor(0xFF, 0xF8, 0xCC));
    t.insert(27, QColor(0xF7, 0xD6, 0xD6));
    copy(28, 3);
    copy(29, 4);
    copy(30, 3);
    copy(31, 2);
    copy(32, 4);
    copy(33, 5);
    copy(34, 0);
    copy(35, 2);
    copy(36, 3);
    copy(37, 5);
    t.insert(38, QColor(0xA0, 0xA0, 0xA0));
    t.insert(39, QColor(0xA0, 0xA0, 0xA0));
    t.insert(40, QColor(0x1B, 0x7B, 0x02));
    t.insert(41, QColor(0xC2, 0xFA, 0x3C));
    t.insert(42, QColor(0x06, 0x56, 0x99));
    t.insert(43, QColor(0x91, 0xFB, 0xFF));
    t.insert(44, QColor(Qt::lightGray));
    t.insert(45, QColor(Qt::red));
    t.insert(46, QColor(Qt::black));
    t.insert(47, QColor(0x80, 0x80, 0x80));
    copy(48, green ? 8 : 9);
    copy(49, green ? 13 : 14);
    t.insert(50, QColor(Qt::blue));
    t.insert(51, QColor(0x33, 0xB5, 0x00));
    t.insert(52, QColor(0xD7, 0xEC, 0xFA));
    t.insert(53, QColor(0xF0, 0xF0, 0xF0));
    t.insert(54, QColor(0x03, 0x84, 0x03));
    t.insert(55, QColor(0xD3, 0x00, 0x85));
    t.insert(56, QColor(0x00, 0x7A, 0xFF));
    t.insert(57, QColor(0x9B, 0x00, 0xFF));
    t.insert(58, QColor(0xFC, 0x03, 0xFC));
    copy(59, 3);
}

// A role that isn't in the table gives an invalid QColor.
QColor TSkinning::color(int role)
{
    return colorTable().value(role);
}

QString TSkinning::imageSuffix()
{
    return productImageSuffix();
}

TSkinning *TSkinning::instance()
{
    // Lives until the process ends: widgets may still ask for it during shutdown.
    static TSkinning *skinning = new TSkinning;
    return skinning;
}

// Affects later file lookups only; icons that are already built keep their files.
void TSkinning::setImageSuffix(const QString &suffix)
{
    productImageSuffix() = suffix;
}
