#pragma once

#include <QColor>
#include <QFlags>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace fw {

// The standard dialogs, behind one seam. The application asks for a dialog through the free functions
// below; they forward to the installed provider. The default provider shows Qt's dialogs; tests install
// a scripted provider so that no test ever blocks on a modal dialog.

enum class MessageIcon { None, Note, Caution, Stop, Question };

// A message box with a buttons code in the classic style: one set of buttons, plus an icon, plus the
// default button when it is not the first. The numbers are those of stored texts and old code.
enum class MessageButton : int {
    OK = 0,
    OKCancel = 1,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    StopIcon = 16,
    QuestionIcon = 32,
    CautionIcon = 48,
    NoteIcon = 64,
    SecondDefault = 256,
    ThirdDefault = 512,
};
Q_DECLARE_FLAGS(MessageButtons, MessageButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MessageButtons)
// The button that answered a message box.
enum class MessageAnswer : int { OK = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

struct MessageBoxRequest {
    QString text;
    int buttons = 0;
    QString title;
};

// The three-button message dialog (action, alternate, cancel).
struct MessageDialogRequest {
    QString message;
    QString explanation;
    QString actionCaption = QStringLiteral("OK");
    QString alternateCaption; // empty: no alternate button
    QString cancelCaption;    // empty: no cancel button
    MessageIcon icon = MessageIcon::None;
    QString title;
};
enum class MessageDialogButton { Action, Alternate, Cancel };

struct OpenDialogRequest {
    QString title;
    QString initialFolder;
    QString filterName;       // empty: every file
    QStringList extensions;   // extensions of the filter, with their leading dot
    bool offerAllFiles = false;
};

struct SaveDialogRequest {
    QString title;
    QString initialFolder;
    QString suggestedName;
};

struct FolderDialogRequest {
    QString title;
    QString promptText;
    QString actionCaption;
    QString initialFolder;
};

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    virtual int messageBox(const MessageBoxRequest& request) = 0;
    virtual MessageDialogButton messageDialog(const MessageDialogRequest& request) = 0;
    // Each chooser answers a native path, or nothing when the user cancelled.
    virtual std::optional<QString> openFile(const OpenDialogRequest& request) = 0;
    virtual std::optional<QString> saveFile(const SaveDialogRequest& request) = 0;
    virtual std::optional<QString> selectFolder(const FolderDialogRequest& request) = 0;
    virtual std::optional<QColor> selectColor(const QColor& initial, const QString& prompt) = 0;
};

// Installs a provider and hands back the one it replaces; nullptr restores Qt's dialogs.
std::unique_ptr<DialogProvider> setDialogProvider(std::unique_ptr<DialogProvider> provider);
DialogProvider& dialogs();

// A plain modal message box with an OK button. Lines of the text are joined by CR.
void MsgBox(const QString& text);
// A message box with a buttons code; answers the classic button number.
int MsgBox(const QString& text, int buttons, const QString& title = {});
inline MessageAnswer MsgBox(const QString& text, MessageButtons buttons, const QString& title = {})
{
    return static_cast<MessageAnswer>(MsgBox(text, buttons.toInt(), title));
}

// The system beep. Tests replace what it does; an empty handler restores the system's beep.
void Beep();
void setBeepHandlerForTesting(std::function<void()> handler);

// Turns the CR line breaks of the application's texts into line breaks that Qt shows.
QString displayText(const QString& text);

} // namespace fw
