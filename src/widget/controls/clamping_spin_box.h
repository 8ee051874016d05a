#pragma once

#include <QtWidgets/QSpinBox>

#include <optional>

// A spin box whose typed number outside its range becomes the nearest end of the range
// when the typing ends (Enter or leaving the box), instead of being refused key by key or
// falling back to the previous value. Its value changes only when the typing ends, so a
// number typed digit by digit never passes through its first digits.
class TClampingSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit TClampingSpinBox(QWidget *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    // The typed number without prefix, suffix and spaces; nullopt when it is none.
    std::optional<qlonglong> typedNumber(const QString &input) const;
};
