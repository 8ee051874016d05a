#include "widget/controls/check_box_wrap.h"

#include "widget/controls/label_widget.h"
#include "widget/helpers/safe_label.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>

TCheckBoxWrap::TCheckBoxWrap(QWidget *parent)
    : QWidget(parent)
{
    setupUi();
    setFocusProxy(checkBox);
    horizontalLayout->setSpacing(0);
    connect(checkBox, &QCheckBox::clicked, this, &TCheckBoxWrap::clicked);
    connect(checkBox, &QCheckBox::stateChanged, this, &TCheckBoxWrap::stateChanged);
    // Captions can be rich text from the content library (choices of a question).
    openLabelLinksSafely(label);
}

TCheckBoxWrap::~TCheckBoxWrap() = default;

void TCheckBoxWrap::installEventFilters(QObject *filter)
{
    installEventFilter(filter);
    checkBox->installEventFilter(filter);
    label->installEventFilter(filter);
}

bool TCheckBoxWrap::isChecked() const
{
    return checkBox->isChecked();
}

Qt::CheckState TCheckBoxWrap::checkState() const
{
    return checkBox->checkState();
}

bool TCheckBoxWrap::isTristate() const
{
    return checkBox->isTristate();
}

void TCheckBoxWrap::on_label_clicked()
{
    if (checkBox->isEnabled())
        checkBox->click();
}

void TCheckBoxWrap::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("checkBoxWrap", "Form"));
    label->setText(QCoreApplication::translate("checkBoxWrap", "label"));
}

void TCheckBoxWrap::setChecked(bool checked)
{
    checkBox->setChecked(checked);
}

void TCheckBoxWrap::setCheckState(Qt::CheckState state)
{
    checkBox->setCheckState(state);
}

void TCheckBoxWrap::setText(const QString &text)
{
    label->setText(safeLabelText(text));
}

void TCheckBoxWrap::setTristate(bool on)
{
    checkBox->setTristate(on);
}

void TCheckBoxWrap::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("checkBoxWrap"));
    resize(88, 22);
    QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    policy.setHeightForWidth(sizePolicy().hasHeightForWidth());
    setSizePolicy(policy);
    setFocusPolicy(Qt::StrongFocus);

    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    gridLayout->addLayout(horizontalLayout, 0, 0, 1, 1);

    checkBox = new QCheckBox(this);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    checkBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    horizontalLayout->addWidget(checkBox);

    label = new TLabelWidget(this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    horizontalLayout->addWidget(label);

    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

QString TCheckBoxWrap::text() const
{
    return label->text();
}
