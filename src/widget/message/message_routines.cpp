/*
 * Builds the program's message boxes and decides their text, buttons, parent and log lines. The
 * member routines work out parent and title from the owner, then pass on to static ones, which end
 * in one of three builders: a simple box, a configurable question or the error box. Before showing
 * anything, a builder offers the ask to the scripted answers, and an answer stands in for the box.
 * Otherwise it hides the progress window, sets the arrow cursor, fills the box, guards its links
 * once the texts are in, and runs it modally. Support text and detail style are process-wide and
 * read while a box is built.
 */
#include "widget/message/message_routines.h"
#include "widget/message/placed_warning_box.h"

#include "core/guards/override_cursor.h"
#include "widget/forms/dpi_scale.h"
#include "widget/helpers/link_policy_p.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"
#include "widget/message/message_box.h"
#include "widget/message/message_box_copy_button.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"
#include "widget/settings/widget_settings.h"
#include "widget/skin/button_image_table.h"
#include "widget/skin/scaled_pixmap.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

namespace {

// One instance serves the whole process, so a change affects the boxes built after it, whichever
// owner they belong to.
struct TMessageOptions
{
    QString supportText;
    bool detailsAsInformativeText = true;
};

TMessageOptions &messageOptions()
{
    static TMessageOptions options;
    return options;
}

QString translated(const char *text)
{
    return QCoreApplication::translate("IMessageRoutines", text);
}

// A box must not sit under the progress window, which stays hidden afterwards until
// its owner shows it again.
void moveProgressOutOfTheWay()
{
    if (TProgressForm *form = TLongRunningTask::sharedForm())
        form->hideForMessage();
    // Lets pending events such as repaints run before the box opens. User input is held back, so
    // no click or key press is delivered to a widget in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

// The window a box belongs to: the parent's own window (a box over a widget inside a dialog
// belongs to the dialog, so that it comes up over it and the dialog stays in front when it
// closes); without a parent the dialog running modally, if any.
QWidget *boxOwner(QWidget *parent)
{
    if (parent)
        return parent->window();
    return QApplication::activeModalWidget();
}

// Rich text in a box reads no local files.
QString safeText(const QString &text)
{
    return TMessageBox::textFormatFor(text) == Qt::RichText ? withoutLocalResources(text) : text;
}

// The text of a box, rich or plain by its own form (the names in it are the users').
void setBoxText(QMessageBox &box, const QString &text)
{
    box.setTextFormat(TMessageBox::textFormatFor(text));
    box.setText(safeText(text));
}

// Body and detail of a box for a text and a task result.
void splitResult(const QString &text, const TTaskResult &result, QString &body, QString &detail)
{
    body = text;
    detail.clear();
    if (result.isOk())
        return;
    // With the text "Save failed", an ordinary error keeps that text as body and puts the full
    // message in the detail. A soft error, or an empty text, uses the result's own message and
    // detail instead, and the given text is then not shown.
    if (!text.isEmpty() && result.errorType() != TErrorTypeNS::etSoftError) {
        detail = result.fullMessage();
    } else {
        body = result.message();
        detail = result.detail();
    }
}

// Informative text may be displayed as rich text, so it passes through safeText first. QMessageBox
// shows detailed text as plain text, so that one is handed over unchanged.
void showDetail(QMessageBox &box, const QString &detail)
{
    if (IMessageRoutines::detailsAsInformativeText())
        TMessageBox::setInformativeTextOf(&box, safeText(detail));
    else
        box.setDetailedText(detail);
}

// Shared by the information, warning and yes/no boxes, which differ only in icon, buttons and the
// optional place callback. It returns the button clicked, or the scripted answer cast to a button.
QMessageBox::StandardButton runSimpleBox(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                         const QString &text, QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton,
                                         const std::function<void(QWidget &)> &place = {})
{
    // The icon is tested first, then the buttons. A yes/no box comes in with the Warning icon but
    // has a Yes button, so its kind is "question"; a Warning box with only Ok is "warning".
    const QString kind = icon == QMessageBox::Information ? QStringLiteral("information")
        : buttons.testFlag(QMessageBox::Yes)              ? QStringLiteral("question")
                                                          : QStringLiteral("warning");
    // Asked before the progress window and the cursor are touched, so a scripted answer leaves
    // both as they were.
    if (const std::optional<int> answer = TScriptedAnswers::answer({kind, title, text, QString()}))
        return QMessageBox::StandardButton(*answer);
    moveProgressOutOfTheWay();
    TOverrideCursor cursor(Qt::ArrowCursor);
    // The text is left empty here because setBoxText has to choose the format before it sets the
    // text.
    QMessageBox box(icon, title, QString(), buttons, boxOwner(parent));
    setBoxText(box, text);
    box.setDefaultButton(defaultButton);
    TMessageBox::guardLinks(&box);
    // Runs after text and buttons are in place, so the callback can measure the box with its final
    // content.
    if (place)
        place(box);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

IMessageRoutines::IMessageRoutines(QWidget *owner)
    : mOwner(owner)
{
}

bool IMessageRoutines::askYesNo(const QString &text, QMessageBox::StandardButton defaultButton) const
{
    return askYesNoTitled(messageTitle(), text, defaultButton);
}

bool IMessageRoutines::askYesNoBox(QWidget *parent, const QString &title, const QString &text,
                                   QMessageBox::StandardButton defaultButton)
{
    // Anything but Yes counts as no.
    const bool yes = runSimpleBox(QMessageBox::Warning, parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                  defaultButton)
        == QMessageBox::Yes;
    // Logged after the box has closed, since the line includes the answer; the other boxes log
    // before they open.
    qWarning().noquote() << "???" << text << "answer" << yes;
    return yes;
}

bool IMessageRoutines::askYesNoTitled(const QString &title, const QString &text,
                                      QMessageBox::StandardButton defaultButton) const
{
    return askYesNoBox(messageParent(), title, text, defaultButton);
}

bool IMessageRoutines::detailsAsInformativeText()
{
    return messageOptions().detailsAsInformativeText;
}

void IMessageRoutines::error(const QString &text, bool fatal) const
{
    showErrorBox(messageParent(), messageTitle(), text, TTaskResult(), fatal);
}

void IMessageRoutines::errorBox(QWidget *parent, const QString &title, const QString &text, bool fatal)
{
    showErrorBox(parent, title, text, TTaskResult(), fatal);
}

void IMessageRoutines::errorResult(const QString &text, const TTaskResult &result, bool fatal) const
{
    showErrorBox(messageParent(), messageTitle(), text, result, fatal);
}

void IMessageRoutines::errorResultTitled(const QString &title, const QString &text, const TTaskResult &result,
                                         bool fatal) const
{
    showErrorBox(messageParent(), title, text, result, fatal);
}

void IMessageRoutines::errorTitled(const QString &title, const QString &text, bool fatal) const
{
    showErrorBox(messageParent(), title, text, TTaskResult(), fatal);
}

void IMessageRoutines::information(const QString &text) const
{
    informationTitled(messageTitle(), text);
}

// Has nothing to return, so a scripted answer merely keeps the box from opening.
void IMessageRoutines::informationBox(QWidget *parent, const QString &title, const QString &text)
{
    qWarning().noquote() << "Info:" << text;
    runSimpleBox(QMessageBox::Information, parent, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void IMessageRoutines::informationTitled(const QString &title, const QString &text) const
{
    informationBox(messageParent(), title, text);
}

QWidget *IMessageRoutines::messageParent() const
{
    QWidget *widget = mOwner;
    // Climbs past hidden widgets: for a hidden page inside a shown dialog the result is the
    // dialog. The climb ends at a widget without a parent even if that one is hidden, and a null
    // owner gives null.
    while (widget && widget->isHidden() && widget->parentWidget())
        widget = widget->parentWidget();
    return widget;
}

QString IMessageRoutines::messageTitle() const
{
    const QWidget *parent = messageParent();
    // Without an owner there is no window to take a title from, and the title stays empty; the
    // program name is used only for a window that has no title.
    if (!parent)
        return QString();
    const QString title = parent->window()->windowTitle();
    return title.isEmpty() ? TWidgetSettings::instance().appName : title;
}

bool IMessageRoutines::questionBox(QWidget *parent, const QString &title, const QString &text,
                                   const TTaskResult &result, const QString &yesText, const QString &noText,
                                   QMessageBox::StandardButton defaultButton, const QString &iconImageName,
                                   const QString &cancelText, int *clickedButton)
{
    QString body, detail;
    splitResult(text, result, body, detail);
    // The script sees the body and detail as split above, not the raw text. Its answer is also
    // stored through clickedButton, so a caller that tells No from Cancel works the same with a
    // script.
    if (const std::optional<int> answer = TScriptedAnswers::answer({QStringLiteral("question"), title, body, detail})) {
        if (clickedButton)
            *clickedButton = *answer;
        return *answer == QMessageBox::Yes;
    }
    moveProgressOutOfTheWay();
    TOverrideCursor cursor(Qt::ArrowCursor);

    TMessageBox box(boxOwner(parent));
    box.setWindowTitle(title);
    setBoxText(box, body);
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    // A Cancel button exists only when it has a caption. The same test guards the later
    // button(Cancel) call, which would return null without it.
    if (!cancelText.isEmpty())
        buttons |= QMessageBox::Cancel;
    box.setStandardButtons(buttons);
    box.setDefaultButton(defaultButton);
    if (!iconImageName.isEmpty()) {
        const qreal ratio = parent ? devicePixelRatioOf(parent) : qApp->devicePixelRatio();
        box.setIconPixmap(loadScaledPixmap(TButtonImageTable::imageFile(iconImageName), ratio, QSize(64, 64)));
    } else {
        box.setIcon(QMessageBox::Question);
    }
    if (!detail.isEmpty())
        showDetail(box, detail);
    if (!yesText.isEmpty())
        box.button(QMessageBox::Yes)->setText(yesText);
    if (!noText.isEmpty())
        box.button(QMessageBox::No)->setText(noText);
    if (!cancelText.isEmpty())
        box.button(QMessageBox::Cancel)->setText(cancelText);
    // Must follow showDetail, which can add the informative label; a label created later would
    // keep its default link handling.
    TMessageBox::guardLinks(&box);

    box.exec();
    // standardButton turns the clicked button back into its enum value, so custom captions do not
    // affect the result.
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    if (clickedButton)
        *clickedButton = clicked;
    return clicked == QMessageBox::Yes;
}

void IMessageRoutines::setDetailsAsInformativeText(bool informative)
{
    messageOptions().detailsAsInformativeText = informative;
}

void IMessageRoutines::setSupportText(const QString &text)
{
    messageOptions().supportText = text;
}

// Logs the error, composes body and detail, shows the box and, when fatal, asks for the program to
// end. The extra buttons belong to this function from the call on: they are either handed to the
// box or deleted, so callers must not use them afterwards.
void IMessageRoutines::showErrorBox(QWidget *parent, const QString &title, const QString &text,
                                    const TTaskResult &result, bool fatal, const QList<QAbstractButton *> &extraButtons)
{
    if (fatal)
        qWarning().noquote() << "*** Fatal error has occurred:" << text;
    else
        qWarning().noquote() << "***" << QString::fromLatin1(text.toLatin1());
    if (!result.isOk()) {
        qWarning().noquote() << "***" << result.message();
        if (!result.detail().isEmpty())
            qWarning().noquote() << "***" << result.detail();
    }
    // A cancelled operation needs no box; callers may pass its result unchecked.
    if (!result.isOk() && result.errorType() == TErrorTypeNS::etUserCancelled && !fatal) {
        // No box will take the buttons over on this path, so they are deleted here. A fatal error
        // does not take this path, even when its result says cancelled.
        qDeleteAll(extraButtons);
        return;
    }
    QString body, detail;
    splitResult(text, result, body, detail);

    const QString contact = supportText().isEmpty()
        ? translated("Please contact your instructor if the problem persists.")
        : supportText();
    const QString close = translated("%1 will now close.").arg(TWidgetSettings::instance().appName);
    const bool showContact = TWidgetSettings::instance().showInstructorContact;
    const QLatin1String bodyEnd("</body>");
    // A body without the closing tag gets the sentences appended after blank lines: "Disk full"
    // becomes "Disk full", then the contact sentence, then the closing one. In an HTML document
    // they must go inside the body element.
    if (!body.contains(bodyEnd)) {
        if (showContact)
            body += QStringLiteral("\n\n") + contact;
        if (fatal)
            body += QStringLiteral("\n\n") + close;
    } else {
        // Both go before the end of the body, the contact sentence first.
        const qsizetype end = body.indexOf(bodyEnd);
        // Both inserts use the same position, so the one made last ends up in front. For
        // "<p>X</p></body>" the position is 8: the closing sentence goes in there first, then the
        // contact sentence pushes it back.
        if (fatal)
            body.insert(end, QStringLiteral("<br/><br/>") + close);
        if (showContact)
            body.insert(end, QStringLiteral("<br/><br/>") + contact);
    }

    // Only the presence of an answer matters here, not its value. The fatal quit is still
    // requested, so a scripted run ends as a shown box would.
    if (TScriptedAnswers::answer({QStringLiteral("error"), title, body, detail})) {
        qDeleteAll(extraButtons);
        if (fatal)
            requestFatalQuit();
        return;
    }
    moveProgressOutOfTheWay();
    {
        // The enclosing block destroys the box and ends the cursor override before a fatal quit is
        // requested.
        TOverrideCursor cursor(Qt::ArrowCursor);
        TMessageBox box(boxOwner(parent));
        box.setWindowTitle(title);
        // A link can come in with the support text, behind a body that does not begin with a tag.
        // textFormatFor would call that plain and show the markup, so rich text is set directly.
        if (body.contains(QLatin1String("<a")) && body.contains(QLatin1String("</a"))) {
            // Rich text folds line feeds into spaces, so they become breaks to keep the blank
            // lines added above.
            body.replace(QLatin1Char('\n'), QLatin1String("<br>"));
            box.setTextFormat(Qt::RichText);
            box.setTextInteractionFlags(Qt::TextBrowserInteraction);
            box.setText(withoutLocalResources(body));
        } else {
            setBoxText(box, body);
            box.setTextInteractionFlags(Qt::TextSelectableByMouse);
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        if (!detail.isEmpty()) {
            showDetail(box, detail);
            // The box is the button's parent and deletes it. The copied body is the one displayed,
            // with the added sentences and, for a body with a link, its markup.
            new TMessageBoxCopyButton(body + QLatin1Char('\n') + detail, translated("Copy to clipboard..."), &box);
        }
        // addButton makes the box the owner, so these buttons are destroyed with it at the end of
        // the block.
        for (QAbstractButton *button : extraButtons)
            box.addButton(button, QMessageBox::ActionRole);
        box.setIcon(fatal ? QMessageBox::Critical : QMessageBox::Warning);
        TMessageBox::guardLinks(&box);
        box.exec();
    }
    if (fatal)
        requestFatalQuit();
}

QString IMessageRoutines::supportText()
{
    return messageOptions().supportText;
}

void IMessageRoutines::warning(const QString &text) const
{
    warningTitled(messageTitle(), text);
}

void IMessageRoutines::warningBox(QWidget *parent, const QString &title, const QString &text)
{
    // The empty callback tests false in runSimpleBox, so the box opens where Qt puts it.
    placedWarningBox(parent, title, text, {});
}

// A free function, so a caller that needs to place the box can include its small header without
// the one for IMessageRoutines.
void placedWarningBox(QWidget *parent, const QString &title, const QString &text,
                      const std::function<void(QWidget &box)> &place)
{
    qWarning().noquote() << "!!! Warning:" << text;
    runSimpleBox(QMessageBox::Warning, parent, title, text, QMessageBox::Ok, QMessageBox::Ok, place);
}

void IMessageRoutines::warningTitled(const QString &title, const QString &text) const
{
    warningBox(messageParent(), title, text);
}
