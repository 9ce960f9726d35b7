#pragma once

#include "framework/dialogs.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <variant>

namespace testing_support {

// A dialog provider that never blocks: each dialog takes the next scripted answer of its kind and is
// recorded, so tests can check what the user was asked. A dialog with no answer left takes a default
// (OK / the action button / cancel for choosers).
class ScriptedDialogs final : public fw::DialogProvider {
public:
    std::deque<int> messageBoxAnswers;
    std::deque<fw::MessageDialogButton> messageDialogAnswers;
    std::deque<std::optional<QString>> openFileAnswers;
    std::deque<std::optional<QString>> saveFileAnswers;
    std::deque<std::optional<QString>> folderAnswers;
    std::deque<std::optional<QColor>> colorAnswers;

    std::vector<fw::MessageBoxRequest> messageBoxes;
    std::vector<fw::MessageDialogRequest> messageDialogs;
    std::vector<fw::OpenDialogRequest> openDialogs;
    std::vector<fw::SaveDialogRequest> saveDialogs;
    std::vector<fw::FolderDialogRequest> folderDialogs;
    int colorDialogs = 0;
    // The colour each colour picker started from, and its prompt.
    std::vector<std::pair<QColor, QString>> colorRequests;

    // Runs inside every message box, before it answers (for example to look at the screen).
    std::function<void(const fw::MessageBoxRequest&)> onMessageBox;

    int messageBox(const fw::MessageBoxRequest& request) override;
    fw::MessageDialogButton messageDialog(const fw::MessageDialogRequest& request) override;
    std::optional<QString> openFile(const fw::OpenDialogRequest& request) override;
    std::optional<QString> saveFile(const fw::SaveDialogRequest& request) override;
    std::optional<QString> selectFolder(const fw::FolderDialogRequest& request) override;
    std::optional<QColor> selectColor(const QColor& initial, const QString& prompt) override;

    // Texts of every message box so far, in order.
    QStringList messageTexts() const;
};

// The scripted provider installed for the running test (a fresh one for every test).
ScriptedDialogs& scriptedDialogs();

} // namespace testing_support
