// Gallery list documents: saving and opening gallery list files, File > Open, Save and Save As, the
// question at quit, and the items that the system hands to the application.

#include "app/app.h"
#include "documents/gallerylist.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/textstream.h"
#include "framework/usercancel.h"
#include "picturelist/picturerow.h"
#include "picturelist/window1.h"
#include "windows/progwin.h"

namespace {

const QString CR = QStringLiteral("\r");
const QString ProposedName = QStringLiteral("Pictavo's list");

QString missingMessage(qint64 missing)
{
    return QStringLiteral("Problem,,,") + CR + CR + fw::numberText(missing) + QStringLiteral(" file(s) are missing!")
        + CR + QStringLiteral("Check the list for names in italic and double click them to find the missing file.");
}

QString emptyListMessage()
{
    return QStringLiteral("Empty list...") + CR + CR + QStringLiteral("Sorry, nothing to save.") + CR
        + QStringLiteral("Before saving the lPictavo's list please add some images.");
}

QString readFailure(const fw::Error& error)
{
    return QStringLiteral("The gallery list could not be opened.") + CR + CR + error.message();
}

// Says that the old file is kept only where there was one.
QString saveFailure(const fw::Error& error, bool fileWasThere)
{
    return (fileWasThere ? QStringLiteral("The gallery list could not be saved; the file keeps what it held before.")
                         : QStringLiteral("The gallery list could not be saved."))
        + CR + CR + error.message();
}

// How the rows of a list that was read reach the picture list.
enum class Rows { Append, Replace };

// Puts what was read into the main window and the settings: the rows (a row whose picture file is not
// there is marked missing), the title, the 39 settings and both size sliders, and the counter. Answers
// the number of missing pictures among the new rows.
qint64 takeList(gallerylist::GalleryList& list, Rows rows)
{
    Window1Class& window = *Window1;
    if (!list.rows.empty()) {
        if (rows == Rows::Replace)
            window.ListBox1->DeleteAllRows();
        window.makeBtn->setEnabled(true);
    }
    qint64 missing = 0;
    for (PictureRow& row : list.rows) {
        row.missing = !fw::FolderItem::fromPath(row.path)->Exists(); // an empty path is missing too
        missing += row.missing ? 1 : 0;
        appendRow(*window.ListBox1, row);
    }
    window.galleryTitle->setText(list.title);
    static_cast<SettingsRecord&>(*App) = list.settings;
    window.Slider1->setValue(fw::toInt(App->lastSizeImage));
    window.Slider2->setValue(fw::toInt(App->lastSizeThumb));
    window.somethingAdded();
    return missing;
}

// Writes the list and answers whether it was written; a failure is told to the user.
bool saveAndReport(const fw::FolderItemPtr& file)
{
    const bool fileWasThere = file->Exists() && !file->Directory();
    try {
        App->saveGallery(file);
        return true;
    } catch (const fw::Error& error) {
        fw::MsgBox(saveFailure(error, fileWasThere));
        return false;
    }
}

// The save dialog with the proposed name; none when the user cancelled.
fw::FolderItemPtr chooseFileToSave()
{
    fw::SaveDialogRequest request;
    request.suggestedName = ProposedName;
    const std::optional<QString> path = fw::dialogs().saveFile(request);
    return path ? fw::FolderItem::fromPath(*path) : nullptr;
}

} // namespace

void AppClass::saveGallery(const fw::FolderItemPtr& file)
{
    Window1Class& window = *Window1;
    const QStringList lines = gallerylist::lines(readRows(*window.ListBox1), window.galleryTitle->Text(), *this,
                                                 {window.Slider1->Value(), window.Slider2->Value()});
    // The stream writes beside the file and puts the new file in its place only when every line is
    // written, so a failure leaves the old file and the current list file as they were.
    const auto stream = fw::TextOutputStream::Create(file);
    for (const QString& line : lines)
        stream->WriteLine(line);
    stream->Close();
    theFile = file;
}

qint64 AppClass::loadGallery(const fw::FolderItemPtr& file)
{
    std::optional<gallerylist::GalleryList> list = gallerylist::readFile(file);
    if (!list)
        return 0;
    const qint64 missing = takeList(*list, Rows::Append);
    theFile = file;
    return missing;
}

bool AppClass::_FileOpen_Action()
{
    fw::OpenDialogRequest request;
    request.filterName = QStringLiteral("Pictavo Files");
    request.extensions = {QStringLiteral(".gallery")};
    request.offerAllFiles = true; // a list saved under the proposed name has no extension
    const std::optional<QString> path = fw::dialogs().openFile(request);
    if (!path)
        return false;
    try {
        const qint64 missing = loadGallery(fw::FolderItem::fromPath(*path));
        if (missing > 0)
            fw::MsgBox(missingMessage(missing));
    } catch (const fw::Error& error) {
        fw::MsgBox(readFailure(error));
    }
    Window1->AcceptFileDrop(
        QStringLiteral("image/jpeg;image/gif;image/x-pict;image/x-tiff;image/x-photoshop;special/folder"));
    return false;
}

bool AppClass::_FileSave_Action()
{
    saveAndReport(theFile);
    return false;
}

bool AppClass::_FileSaveAs_Action()
{
    if (Window1->ListBox1->ListCount() <= 0) {
        fw::MsgBox(emptyListMessage());
        return false;
    }
    if (const fw::FolderItemPtr file = chooseFileToSave())
        saveAndReport(file);
    return false;
}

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
    case fw::MessageDialogButton::Action: {
        // The user asked for the list to be kept: quitting goes on only once it is.
        const fw::FolderItemPtr file = theFile ? theFile : chooseFileToSave();
        return !file || !saveAndReport(file);
    }
    case fw::MessageDialogButton::Alternate:
        return false;
    case fw::MessageDialogButton::Cancel:
        return true;
    }
    return true;
}

void AppClass::Event_OpenDocument(const fw::FolderItemPtr& item)
{
    QString failure;
    {
        // Holds user input off and notes the stop keys while the item is taken in.
        fw::BusyScope busy;
        if (fw::UserCancelled())
            return;
        ProgWinCloser closeSheet;
        progWin->Show();
        const int count = item->Count();
        progWin->ProgressBar1->setMaximum(count);
        progWin->ProgressBar1->Refresh(true);
        const QString type = item->Type();
        if (type == QStringLiteral("fold")) {
            Window1->addFolder(item, count);
        } else if (type == QStringLiteral("TEXT")) {
            try {
                if (std::optional<gallerylist::GalleryList> list = gallerylist::readFile(item)) {
                    takeList(*list, Rows::Replace);
                    theFile = item;
                }
            } catch (const fw::Error& error) {
                failure = readFailure(error);
            }
        } else {
            if (fw::UserCancelled())
                return;
            progWin->StaticText2->setText(QStringLiteral("Please wait..."));
            progWin->Refresh(true);
            Window1->addFiles(item);
        }
        Window1->somethingAdded();
    }
    // Told once input reaches the application again, so that the message can be answered.
    if (!failure.isEmpty())
        fw::MsgBox(failure);
}
