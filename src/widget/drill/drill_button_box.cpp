/*
 * Makes push buttons from one table of looks and keeps a hash from each button to its flag, which
 * the two lookups and the style-change handling read. The constructor and setDrillButtons both end
 * in createButtons, which walks the table, so buttons are added in table order however the flags
 * were combined.
 */
#include "widget/drill/drill_button_box.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QMetaType>
#include <QtWidgets/QPushButton>

namespace {

struct ButtonLook
{
    TDrillButtonBox::DrillButton flag;
    // Only marked for translation here; createButton translates it, so the button gets the
    // language installed at that moment.
    const char *text;
    const char *objectName;
    const char *style;
};

// In the order the buttons appear.
constexpr ButtonLook buttonLooks[] = {
    { TDrillButtonBox::Submit, QT_TRANSLATE_NOOP("TDrillButtonBox", "Submit"), "btnDrillSubmit", "btnStart" },
    { TDrillButtonBox::Replay, QT_TRANSLATE_NOOP("TDrillButtonBox", "Replay"), "btnDrillReplay", "btnReplay" },
    { TDrillButtonBox::PlayAnswer, QT_TRANSLATE_NOOP("TDrillButtonBox", "Play My Answer"), "btnDrillPlayAnswer",
        "btnPlayAnswer" },
    { TDrillButtonBox::ClearAnswer, QT_TRANSLATE_NOOP("TDrillButtonBox", "Clear My Answer"), "btnDrillClearAnswer",
        "btnBlank" },
    { TDrillButtonBox::CheckAnswer, QT_TRANSLATE_NOOP("TDrillButtonBox", "Check My Answer"), "btnDrillCheckAnswer",
        "btnBlank" },
};

void registerDrillButtonsType()
{
    qRegisterMetaType<TDrillButtonBox::DrillButtons>("TDrillButtonBox::DrillButtons");
}

} // namespace

// Runs the registration when the application object is constructed, so the type can be found by
// name from then on.
Q_COREAPP_STARTUP_FUNCTION(registerDrillButtonsType)

TDrillButtonBox::TDrillButtonBox(QWidget *parent)
    : QDialogButtonBox(Qt::Horizontal, parent)
{
    createButtons();
}

TDrillButtonBox::~TDrillButtonBox() = default;

void TDrillButtonBox::setDrillButtons(DrillButtons buttons)
{
    mDrillButtons = buttons;
    // The keys are copied and the hash emptied before the first deletion, so no lookup can meet a
    // button that is already gone.
    const QList<QPushButton *> old = mButtons.keys();
    mButtons.clear();
    for (QPushButton *button : old) {
        // removeButton only takes the button out of the box and gives up ownership, so it has to
        // be deleted separately.
        removeButton(button);
        delete button;
    }
    createButtons();
}

QPushButton *TDrillButtonBox::button(DrillButton which) const
{
    // The hash is keyed by button, so a flag is searched for among the values. Each value is a
    // single flag: a combination such as Submit | Replay (3) matches nothing and gives null.
    for (auto it = mButtons.cbegin(); it != mButtons.cend(); ++it) {
        if (it.value() == which)
            return it.key();
    }
    return nullptr;
}

TDrillButtonBox::DrillButton TDrillButtonBox::drillButton(QAbstractButton *button) const
{
    auto *push = qobject_cast<QPushButton *>(button);
    return push ? mButtons.value(push, NoDrillButton) : NoDrillButton;
}

void TDrillButtonBox::changeEvent(QEvent *event)
{
    if (event->type() != QEvent::StyleChange) {
        QDialogButtonBox::changeEvent(event);
        return;
    }
    // The dialog box lays its buttons out anew on a style change and shows them all.
    DrillButtons hidden;
    // isHidden tells whether the button itself was hidden; isVisible would also be false for every
    // button while the form is not on screen. With only Replay hidden, the set becomes 2 and just
    // that button is hidden again below.
    for (auto it = mButtons.cbegin(); it != mButtons.cend(); ++it) {
        if (it.key()->isHidden())
            hidden |= it.value();
    }
    QDialogButtonBox::changeEvent(event);
    for (auto it = mButtons.cbegin(); it != mButtons.cend(); ++it) {
        if (hidden.testFlag(it.value()))
            it.key()->hide();
    }
}

void TDrillButtonBox::createButtons()
{
    for (const ButtonLook &look : buttonLooks) {
        if (mDrillButtons.testFlag(look.flag))
            createButton(look.flag);
    }
}

void TDrillButtonBox::createButton(DrillButton which)
{
    for (const ButtonLook &look : buttonLooks) {
        if (look.flag != which)
            continue;
        auto *button = new QPushButton(QCoreApplication::translate("TDrillButtonBox", look.text));
        button->setObjectName(QString::fromLatin1(look.objectName));
        // The skin's stylesheet draws the drill buttons by this property.
        button->setProperty("style", QString::fromLatin1(look.style));
        // Only Submit takes the keyboard focus, so Space and Enter never land elsewhere.
        button->setFocusPolicy(which == Submit ? Qt::StrongFocus : Qt::NoFocus);
        // The box takes ownership here. All buttons share one role, so a click on any of them also
        // emits accepted(), and drillButton is what tells them apart.
        addButton(button, QDialogButtonBox::AcceptRole);
        mButtons.insert(button, which);
        return;
    }
}
