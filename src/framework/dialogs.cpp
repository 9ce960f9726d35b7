/*
 * Puts every standard dialog behind one replaceable DialogProvider, held in a function-local
 * static that starts as the Qt-backed QtDialogs and is swapped by setDialogProvider. The free
 * functions MsgBox and dialogs() always go through whichever provider is installed at the time of
 * the call. QtDialogs turns the classic buttons code of a MessageBoxRequest into Qt standard
 * buttons, an icon and a default button, and maps the click back to the classic answer number.
 * Beep has its own replaceable handler, and displayText converts CR line breaks before any text
 * reaches a QMessageBox.
 */
#include "framework/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace fw {

namespace {

QWidget* dialogParent() { return QApplication::activeWindow(); }

// Only the icon bits of the code count: 16, 32, 48 and 64 are StopIcon, QuestionIcon, CautionIcon
// and NoteIcon of MessageButton, and any other value of those bits gives no icon.
QMessageBox::Icon iconFor(int buttons)
{
    switch (buttons & 0x70) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

class QtDialogs final : public DialogProvider {
public:
    int messageBox(const MessageBoxRequest& request) override
    {
        // Each Qt button is paired with the classic answer number it returns. Answers 1, 2, 4, 6
        // and 7 are those of MessageAnswer.
        struct Choice { QMessageBox::StandardButton button; int answer; };
        std::vector<Choice> choices;
        // The low three bits pick the button set; a set of 0 or of an unlisted value shows OK
        // alone.
        switch (request.buttons & 0x7) {
        case 1: choices = {{QMessageBox::Ok, 1}, {QMessageBox::Cancel, 2}}; break;
        case 2: choices = {{QMessageBox::Abort, 3}, {QMessageBox::Retry, 4}, {QMessageBox::Ignore, 5}}; break;
        case 3: choices = {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}, {QMessageBox::Cancel, 2}}; break;
        case 4: choices = {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}}; break;
        case 5: choices = {{QMessageBox::Retry, 4}, {QMessageBox::Cancel, 2}}; break;
        default: choices = {{QMessageBox::Ok, 1}}; break;
        }
        QMessageBox box(iconFor(request.buttons), request.title, displayText(request.text),
                        QMessageBox::NoButton, dialogParent());
        for (const Choice& choice : choices)
            box.addButton(choice.button);
        // ThirdDefault wins over SecondDefault. For example, YesNoCancel|ThirdDefault (3|512)
        // makes Cancel the default; with OKCancel|ThirdDefault the index 2 is out of range, so no
        // default is set.
        const std::size_t defaultIndex = (request.buttons & 512) ? 2 : (request.buttons & 256) ? 1 : 0;
        if (defaultIndex < choices.size())
            box.setDefaultButton(choices[defaultIndex].button);
        // exec returns the standard button that was clicked, which is then looked up among the
        // choices.
        const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
        for (const Choice& choice : choices)
            if (choice.button == clicked)
                return choice.answer;
        // A result that matches no choice, such as closing the box some other way, counts as
        // Cancel (2).
        return 2;
    }

    MessageDialogButton messageDialog(const MessageDialogRequest& request) override
    {
        QMessageBox box(dialogParent());
        box.setWindowTitle(request.title);
        box.setText(displayText(request.message));
        box.setInformativeText(displayText(request.explanation));
        switch (request.icon) {
        case MessageIcon::Note: box.setIcon(QMessageBox::Information); break;
        case MessageIcon::Caution: box.setIcon(QMessageBox::Warning); break;
        case MessageIcon::Stop: box.setIcon(QMessageBox::Critical); break;
        case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MessageIcon::None: break;
        }
        // The action button is always present and is the default. The alternate and cancel buttons
        // appear only when they have a caption.
        QPushButton* action = box.addButton(request.actionCaption, QMessageBox::AcceptRole);
        QPushButton* alternate = request.alternateCaption.isEmpty()
            ? nullptr : box.addButton(request.alternateCaption, QMessageBox::DestructiveRole);
        QPushButton* cancel = request.cancelCaption.isEmpty()
            ? nullptr : box.addButton(request.cancelCaption, QMessageBox::RejectRole);
        box.setDefaultButton(action);
        if (cancel)
            box.setEscapeButton(cancel);
        box.exec();
        // A click on neither the action nor the alternate button, including closing the dialog,
        // answers Cancel.
        if (box.clickedButton() == action)
            return MessageDialogButton::Action;
        if (alternate && box.clickedButton() == alternate)
            return MessageDialogButton::Alternate;
        return MessageDialogButton::Cancel;
    }

    std::optional<QString> openFile(const OpenDialogRequest& request) override
    {
        // For example, filterName "Text" with extensions {".txt", ".md"} gives "Text (*.txt
        // *.md)". The filters are joined with ";;", the separator QFileDialog expects.
        QStringList filters;
        if (!request.filterName.isEmpty()) {
            QStringList patterns;
            for (const QString& extension : request.extensions)
                patterns << QLatin1Char('*') + extension;
            filters << QStringLiteral("%1 (%2)").arg(request.filterName, patterns.join(QLatin1Char(' ')));
        }
        // With no named filter, only "All files (*)" is offered, so the dialog always has at least
        // one filter.
        if (request.filterName.isEmpty() || request.offerAllFiles)
            filters << QStringLiteral("All files (*)");
        const QString path = QFileDialog::getOpenFileName(dialogParent(), request.title,
                                                          request.initialFolder, filters.join(QStringLiteral(";;")));
        // An empty path from getOpenFileName means the user cancelled.
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }

    std::optional<QString> saveFile(const SaveDialogRequest& request) override
    {
        // The suggested name is placed inside the initial folder, so "/home/u" with "a.txt" starts
        // at "/home/u/a.txt"; with no folder the bare name is used.
        QString start = request.initialFolder;
        if (!request.suggestedName.isEmpty())
            start = start.isEmpty() ? request.suggestedName : start + QLatin1Char('/') + request.suggestedName;
        const QString path = QFileDialog::getSaveFileName(dialogParent(), request.title, start);
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }

    std::optional<QString> selectFolder(const FolderDialogRequest& request) override
    {
        QFileDialog dialog(dialogParent(), request.title, request.initialFolder);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (!request.actionCaption.isEmpty())
            dialog.setLabelText(QFileDialog::Accept, request.actionCaption);
        // A dialog that was accepted with nothing selected is treated the same as a cancel.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }

    std::optional<QColor> selectColor(const QColor& initial, const QString& prompt) override
    {
        // getColor returns an invalid colour when the user cancels.
        const QColor chosen = QColorDialog::getColor(initial, dialogParent(), prompt);
        return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
    }
};

// Created on first use. It never holds null, because setDialogProvider replaces null with a new
// QtDialogs.
std::unique_ptr<DialogProvider>& provider()
{
    static std::unique_ptr<DialogProvider> current = std::make_unique<QtDialogs>();
    return current;
}

} // namespace

std::unique_ptr<DialogProvider> setDialogProvider(std::unique_ptr<DialogProvider> replacement)
{
    if (!replacement)
        replacement = std::make_unique<QtDialogs>();
    // After the swap, `replacement` holds the previous provider, which the caller receives and now
    // owns.
    std::swap(provider(), replacement);
    return replacement;
}

DialogProvider& dialogs() { return *provider(); }

// Buttons code 0 shows a single OK button with no icon; the answer is discarded.
void MsgBox(const QString& text) { dialogs().messageBox({text, 0, {}}); }

int MsgBox(const QString& text, int buttons, const QString& title)
{
    return dialogs().messageBox({text, buttons, title});
}

namespace {
std::function<void()>& beepHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

// A non-empty test handler takes the place of the system beep entirely.
void Beep()
{
    if (beepHandler())
        beepHandler()();
    else
        QApplication::beep();
}

void setBeepHandlerForTesting(std::function<void()> handler) { beepHandler() = std::move(handler); }

QString displayText(const QString& text)
{
    // CRLF is replaced first, so "a\r\nb" becomes "a\nb" rather than "a\n\nb". The lone CRs that
    // remain are replaced after that.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

} // namespace fw
