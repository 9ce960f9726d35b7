// The gallery generator's run: the command, the folder step and the slides and thumbnails step. The
// page steps are in window1_pages.cpp.

#include "app/app.h"
#include "framework/dialogs.h"
#include "framework/errors.h"
#include "framework/folderitem.h"
#include "framework/text.h"
#include "framework/usercancel.h"
#include "generator/slides.h"
#include "picturelist/picturerow.h"
#include "picturelist/rotation.h"
#include "picturelist/window1.h"
#include "picturelist/workingpicture.h"
#include "windows/progresswin.h"

#include <QDir>
#include <optional>
#include <utility>

namespace {

const QString stepOk = QStringLiteral("ok");
const QString stepStopped = QStringLiteral("no");

// Why the last slides and thumbnails step ended early, in one line for the user; empty when it ended
// by itself or by the stop keys.
QString stepFailure;

// A row whose picture file is gone or no longer opens: the gallery would show another picture in its
// place, so the run stops there.
class MissingPicture : public fw::Error {
public:
    explicit MissingPicture(const QString& path)
        : Error(QStringLiteral("The picture file \"%1\" is missing or cannot be opened.").arg(path))
    {
    }
};

// Creates a folder of the gallery. A folder that cannot be made is not reported here: the first file
// written into it fails, and its message gives the folder's own cause (a read-only file system, no
// permission) rather than the missing folder.
void createFolder(const fw::FolderItemPtr& folder)
{
    try {
        folder->CreateAsFolder();
    } catch (const fw::IOError&) {
    }
}

QString stoppedMessage(const QString& cause)
{
    QString text = QStringLiteral("Stopped!\r\rThe process was stopped by user intervention.\rThe gallery was not "
                                  "completed, please try again.");
    if (!cause.isEmpty())
        text += QStringLiteral("\r") + cause;
    return text;
}

} // namespace

void Window1Class::makeBtn_Action()
{
    const int rows = ListBox1->ListCount();
    int missing = 0;
    for (int row = 0; row < rows; ++row)
        if (ListBox1->CellItalic(row, 0))
            ++missing;
    if (missing > 0) {
        fw::MsgBox(QStringLiteral("Problem...\r\r") + fw::numberText(missing)
                   + QStringLiteral(" file(s) could not be located, please remove the missing images from the list or "
                                    "double click the names in italic to locate the original files."));
        return;
    }
    if (rows == 0)
        return;

    QString result = stepStopped;
    QString cause;
    bool folderChosen = false;
    {
        ProgressWInCloser closeSheet;
        try {
            folderChosen = makeTheFolders();
            if (!folderChosen)
                return;
            progressWIn->ShowWithin(this);
            progressWIn->ProgressBar1->setMaximum(rows);
            progressWIn->Refresh(true);

            result = resizeImages();
            cause = stepFailure;
            if (result == stepOk) {
                progressWIn->StaticText2->setText(QStringLiteral("Writng the index page..."));
                makeIndex();
                progressWIn->StaticText2->setText(QStringLiteral("Writng the slide page..."));
                makePages();
                progressWIn->StaticText2->setText(QStringLiteral("Writng the style sheet..."));
                makeStyles();
            }
        } catch (const std::exception& error) {
            result.clear();
            cause = QString::fromUtf8(error.what());
            folderChosen = true; // a refusal after the choice, or a failure while writing
        }
    }

    if (result == stepOk) {
        selectRow(0);
        Refresh(true);
        if (App->opf)
            App->opf->Launch();
    } else if (folderChosen) {
        fw::MsgBox(stoppedMessage(cause));
    }
}

bool Window1Class::makeTheFolders()
{
    fw::FolderDialogRequest request;
    request.actionCaption = QStringLiteral("Select");
    request.title = QStringLiteral("Select the folder foe the photo gallery");
    request.promptText = QStringLiteral("Prompt Text");
    request.initialFolder = fw::SpecialFolder::Desktop()->NativePath();
    const std::optional<QString> chosen = fw::dialogs().selectFolder(request);
    if (!chosen)
        return false;
    const fw::FolderItemPtr folder = fw::FolderItem::fromPath(*chosen);

    // Nothing is written when the gallery would replace one of the pictures it is made from.
    const QString clash = Gallery::pictureAmongGalleryFiles(folder->NativePath(), readRows(*ListBox1));
    if (!clash.isEmpty())
        throw fw::IOError(QStringLiteral("The gallery would replace the picture file \"%1\" of the list.").arg(clash));

    createFolder(folder);
    mainFolderFullPath->setText(folder->NativePath());
    mainFolder->setText(folder->Name());
    const std::pair<const char*, fw::StaticText*> subFolders[] = {
        {"thumbs", thumbsFolder}, {"images", picturesFolder}, {"pages", pagesFolder}};
    for (const auto& [name, label] : subFolders) {
        const fw::FolderItemPtr child =
            fw::FolderItem::fromPath(mainFolderFullPath->Text())->Child(QString::fromLatin1(name));
        createFolder(child);
        label->setText(child->Name());
    }
    return true;
}

QString Window1Class::resizeImages()
{
    stepFailure.clear();
    const std::vector<PictureRow> rows = readRows(*ListBox1);
    const int count = static_cast<int>(rows.size());
    const fw::FolderItemPtr gallery = fw::FolderItem::fromPath(mainFolderFullPath->Text());
    const fw::FolderItemPtr thumbs = gallery->Child(thumbsFolder->Text());
    const fw::FolderItemPtr slides = gallery->Child(picturesFolder->Text());
    const int quality = Gallery::jpegQuality(App->jpgQuality);

    QString result = stepOk;
    std::optional<int> outOfRange;
    OpenedPicture lastOpened; // the picture of the last row taken, for the selection where the run ends
    {
        // While the rows are written, the stop keys are the only input that counts.
        fw::BusyScope busy;
        Gallery::RowPipeline pipeline(rows, {Slider2->Value(), Slider1->Value()}, quality, 0,
                                      Gallery::RowPipeline::defaultBudget(), {thumbs->NativePath(), slides->NativePath()});
        for (int i = 0; i < count; ++i) {
            if (fw::UserCancelled()) {
                result = stepStopped;
                break;
            }
            try {
                // The row is selected for the user to see; its pictures come from the pipeline, which
                // builds them from the row's own file.
                {
                    std::function<void()> change = std::exchange(ListBox1->Change, {});
                    ListBox1->setListIndex(i);
                    ListBox1->Change = std::move(change);
                }
                imageDescription->setText(rows[i].description);
                Gallery::RowPictures made = pipeline.take(i);
                lastOpened = std::move(made.opened);
                if (i == 0)
                    opened_.keep(lastOpened); // row 0 is selected when the run ends well
                if (made.error || !made.picture) {
                    // No other row's slide stands for this one.
                    Module1::bgPix.reset();
                    showPlaceholder();
                    origSize->setText({});
                }
                if (made.error)
                    std::rethrow_exception(made.error);
                if (!made.picture) {
                    for (int cell = 0; cell < 4; ++cell)
                        ListBox1->setCellItalic(i, cell, true);
                    throw MissingPicture(QDir::toNativeSeparators(rows[i].path));
                }
                Module1::bgPix = made.picture;
                // The worker wrote the row's files; they are put in place here, in row order.
                Canvas1->setBackdrop(made.thumbnail);
                if (made.thumbnailFileError)
                    std::rethrow_exception(made.thumbnailFileError);
                made.thumbnailFile->commit();
                Canvas1->setBackdrop(made.slide);
                if (made.slideFileError)
                    std::rethrow_exception(made.slideFileError);
                made.slideFile->commit();

                progressWIn->StaticText1->setText(fw::numberText(i + 1) + QStringLiteral("/") + fw::numberText(count));
                progressWIn->ProgressBar1->setValue(i + 1);
                progressWIn->Refresh(true);
            } catch (const fw::OutOfBoundsError& error) {
                outOfRange = i;
                stepFailure = QString::fromUtf8(error.what());
                result.clear();
                break;
            } catch (const std::exception& error) {
                stepFailure = QString::fromUtf8(error.what());
                result.clear();
                break;
            }
        }
    }
    if (result != stepOk) {
        // The row the run ended on is left as a selection of the user's would leave it.
        opened_.keep(lastOpened);
        if (const int row = ListBox1->ListIndex(); row >= 0) {
            selectRow(row);
            delBtn->setEnabled(true);
            rotateBtn->setEnabled(true);
        }
    }
    if (outOfRange)
        fw::MsgBox(QStringLiteral("The value i: ") + fw::numberText(*outOfRange) + QStringLiteral(" is out of range!"));
    return result;
}
