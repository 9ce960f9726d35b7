/*
 * Each dialog records its request first, then pops the front of its own answer queue, or takes a
 * fixed default when that queue is empty. Answers are therefore consumed in the order dialogs of
 * that kind open, and no queue feeds another kind.
 */
#include "support/scripted_dialogs.h"

namespace testing_support {

namespace {
template <class T>
T takeOr(std::deque<T>& answers, T fallback)
{
    if (answers.empty())
        return fallback;
    const T answer = answers.front();
    answers.pop_front();
    return answer;
}
} // namespace

int ScriptedDialogs::messageBox(const fw::MessageBoxRequest& request)
{
    messageBoxes.push_back(request);
    // The hook runs after the request is recorded, so it already sees this box in messageBoxes.
    if (onMessageBox)
        onMessageBox(request);
    // An empty queue answers 1.
    return takeOr(messageBoxAnswers, 1);
}

fw::MessageDialogButton ScriptedDialogs::messageDialog(const fw::MessageDialogRequest& request)
{
    messageDialogs.push_back(request);
    return takeOr(messageDialogAnswers, fw::MessageDialogButton::Action);
}

std::optional<QString> ScriptedDialogs::openFile(const fw::OpenDialogRequest& request)
{
    openDialogs.push_back(request);
    // A chooser with no answer left returns nullopt, as a cancelled one would.
    return takeOr<std::optional<QString>>(openFileAnswers, std::nullopt);
}

std::optional<QString> ScriptedDialogs::saveFile(const fw::SaveDialogRequest& request)
{
    saveDialogs.push_back(request);
    return takeOr<std::optional<QString>>(saveFileAnswers, std::nullopt);
}

std::optional<QString> ScriptedDialogs::selectFolder(const fw::FolderDialogRequest& request)
{
    folderDialogs.push_back(request);
    return takeOr<std::optional<QString>>(folderAnswers, std::nullopt);
}

std::optional<QColor> ScriptedDialogs::selectColor(const QColor& initial, const QString& prompt)
{
    // Each colour picker is both counted and recorded with its starting colour and prompt.
    ++colorDialogs;
    colorRequests.emplace_back(initial, prompt);
    return takeOr<std::optional<QColor>>(colorAnswers, std::nullopt);
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const fw::MessageBoxRequest& request : messageBoxes)
        texts << request.text;
    return texts;
}

} // namespace testing_support
