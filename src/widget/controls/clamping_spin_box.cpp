#include "widget/controls/clamping_spin_box.h"


TClampingSpinBox::TClampingSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    setKeyboardTracking(false);
}

std::optional<qlonglong> TClampingSpinBox::typedNumber(const QString &input) const
{
    QString text = input;
    if (!prefix().isEmpty() && text.startsWith(prefix()))
        text.remove(0, prefix().size());
    if (!suffix().isEmpty() && text.endsWith(suffix()))
        text.chop(suffix().size());
    text = text.trimmed();
    // A number of more digits than the range's ends have is no typing slip to mend.
    const int digits = int(qMax(QString::number(qAbs(qlonglong(minimum()))).size(),
                                QString::number(qAbs(qlonglong(maximum()))).size()));
    const QString magnitude = text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
    if (magnitude.isEmpty() || magnitude.size() > digits)
        return std::nullopt;
    bool ok = false;
    const qlonglong number = locale().toLongLong(text, &ok);
    if (!ok)
        return std::nullopt;
    return number;
}

QValidator::State TClampingSpinBox::validate(QString &input, int &pos) const
{
    const QValidator::State state = QSpinBox::validate(input, pos);
    if (state != QValidator::Invalid)
        return state;
    // Beyond the range, but mended when the typing ends.
    return typedNumber(input) ? QValidator::Intermediate : QValidator::Invalid;
}

void TClampingSpinBox::fixup(QString &input) const
{
    QSpinBox::fixup(input);
    if (const std::optional<qlonglong> number = typedNumber(input))
        input = prefix() + textFromValue(int(qBound(qlonglong(minimum()), *number, qlonglong(maximum())))) + suffix();
}
