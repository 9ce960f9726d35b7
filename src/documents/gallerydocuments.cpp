#include "app/app.h"
#include "framework/dialogs.h"
#include "picturelist/window1.h"

// Gallery list documents: File > Open, Save and Save As, the question at quit and the items that the
// system hands to the application. Reading and writing gallery list files comes with their own code;
// until then these commands say so, and nothing pretends to have saved.

namespace {
const QString notAvailable = QStringLiteral("Gallery lists cannot be opened or saved in this version.");
}

void AppClass::Event_OpenDocument(const fw::FolderItemPtr&) {}

bool AppClass::Event_CancelClose()
{
    if (Window1->ListBox1->ListCount() <= 0)
        return false;
    fw::MessageDialogRequest prompt;
    prompt.icon = fw::MessageIcon::Caution;
    prompt.message = QStringLiteral("Save this gallery's list for a future work?");
    prompt.explanation = QStringLiteral("If you don't save, your changes will be lost. ");
    prompt.actionCaption = QStringLiteral("Save");
    prompt.alternateCaption = QStringLiteral("Don't Save");
    prompt.cancelCaption = QStringLiteral("Cancel");
    switch (fw::dialogs().messageDialog(prompt)) {
    case fw::MessageDialogButton::Action:
        // A list that could not be saved keeps the application running, so nothing is lost.
        fw::MsgBox(notAvailable);
        return true;
    case fw::MessageDialogButton::Alternate:
        return false;
    case fw::MessageDialogButton::Cancel:
        return true;
    }
    return true;
}

bool AppClass::_FileSaveAs_Action()
{
    fw::MsgBox(notAvailable);
    return false;
}

bool AppClass::_FileOpen_Action()
{
    fw::MsgBox(notAvailable);
    return false;
}

bool AppClass::_FileSave_Action()
{
    fw::MsgBox(notAvailable);
    return false;
}

void AppClass::saveGallery(const fw::FolderItemPtr&) { throw fw::Error(notAvailable); }

qint64 AppClass::loadGallery(const fw::FolderItemPtr&) { return 0; }
