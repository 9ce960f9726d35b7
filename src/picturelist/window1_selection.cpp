// The picture list once it holds rows: what a selection shows and builds, and the commands that edit
// the list in place (reordering, locating a file again, Delete, Rotate, the description).

#include "app/resourcepictures.h"
#include "framework/dialogs.h"
#include "framework/folderitem.h"
#include "framework/guard.h"
#include "framework/picture.h"
#include "framework/resizepic.h"
#include "framework/text.h"
#include "picturelist/rotation.h"
#include "picturelist/window1.h"
#include "picturelist/workingpicture.h"
#include "app/app.h"

#include <algorithm>
#include <utility>

namespace {

// Counts the runs of the selection handler, so that selectRow can tell whether the list ran it.
int selectionRuns = 0;

// Keeps the list's change event from running while rows are removed one by one; the caller selects
// a row afterwards, which runs the handler once for the final state.
class ChangeHeld {
public:
    explicit ChangeHeld(fw::ListBox* list) : list_(list), saved_(std::exchange(list->Change, {})) {}
    ~ChangeHeld() { list_->Change = std::move(saved_); }
    ChangeHeld(const ChangeHeld&) = delete;
    ChangeHeld& operator=(const ChangeHeld&) = delete;

private:
    fw::ListBox* list_;
    std::function<void()> saved_;
};

} // namespace

void Window1Class::selectRow(int row)
{
    const int before = selectionRuns;
    ListBox1->setListIndex(row);
    // Only a row of the list is shown afresh. Selecting none, or a row the list does not have (row 0 of
    // an empty list), runs the handler only where it cleared a selection, as setting ListIndex does.
    if (selectionRuns == before && row >= 0 && row < ListBox1->ListCount())
        ListBox1_Change();
}

void Window1Class::showPlaceholder()
{
    originalPicture = Resources::empty();
    newPicture = originalPicture && Canvas1->width() > 0 && Canvas1->height() > 0
        ? FSResizePic::ResizePic(originalPicture, Canvas1->width(), Canvas1->height())
        : nullptr;
    Canvas1->setBackdrop(newPicture);
}

// The size the working picture must cover: the slide size in use, or the one a drop is about to set.
int Window1Class::workingSize() const
{
    const int stored = static_cast<int>(std::clamp<qint64>(fw::toInt64(App->lastSizeImage), minSlideSize, maxSlideSize));
    return std::max(Slider1->Value(), stored);
}

fw::PicturePtr Window1Class::fittedToSlide(const fw::PicturePtr& picture, int size)
{
    if (!lastFit_.picture || lastFit_.size != size || lastFit_.source.lock() != picture)
        lastFit_ = {picture, size, FSResizePic::ResizePic(picture, size, size)};
    return lastFit_.picture;
}

void Window1Class::ListBox1_Change()
{
    ++selectionRuns;
    const int rows = ListBox1->ListCount();
    if (rows == 0) {
        Slider1->setEnabled(false);
        imgWidth->setEnabled(false);
    }
    const int row = ListBox1->ListIndex();
    if (row < 0) {
        showPlaceholder();
        imageDescription->setText({});
        origSize->setText({});
        delBtn->setEnabled(false);
        rotateBtn->setEnabled(false);
    } else {
        // The working picture belongs to the selected row or is none: a row whose file is missing or
        // does not open leaves no other row's picture behind for the gallery generator to write. The
        // preview, on the other hand, keeps the last picture when the file is missing.
        Module1::bgPix.reset();
        workingRow_ = {};
        const PictureRow shown = readRow(*ListBox1, row);
        const fw::FolderItemPtr file = fw::FolderItem::fromPath(shown.path);
        if (file->Exists()) {
            const int size = Slider1->Value();
            const fw::PicturePtr picture = opened_.open(file->NativePath(), workingSize());
            if (picture) {
                originalPicture = picture;
                Module1::bgPix = Module1::applyQuarterTurns(picture, shown.quarterTurns());
                workingRow_ = shown;
                newPicture = fittedToSlide(originalPicture, size);
                // The turned preview is the fitted picture turned: the same size as the turned picture
                // fitted, for a small turn instead of a second fit.
                Canvas1->setBackdrop(Module1::applyQuarterTurns(newPicture, shown.quarterTurns()));
                origSize->setText(QStringLiteral("Original file sIze: ") + fw::numberText(picture->fileSize().width())
                                  + QStringLiteral(" x ") + fw::numberText(picture->fileSize().height())
                                  + QStringLiteral(" "));
            } else {
                // The file is there but is no picture (or a damaged one): the placeholder stands in.
                showPlaceholder();
                origSize->setText({});
            }
            imageDescription->setText(shown.description);
            saveBtn->setEnabled(true);
            Slider1->setEnabled(true);
            imgWidth->setEnabled(true);
            delBtn->setEnabled(true);
            rotateBtn->setEnabled(true);
            // The next row is opened ahead while the user looks at this one.
            if (row + 1 < rows)
                opened_.openAhead(readRow(*ListBox1, row + 1).path, workingSize());
        }
    }
    makeBtn->setEnabled(ListBox1->ListCount() > 0);
}

void Window1Class::coverSlideSize(int size)
{
    const fw::PicturePtr working = Module1::bgPix;
    if (!working || workingRow_.path.isEmpty())
        return;
    const QSize inFile = working->fileSize();
    const int covered = std::max(working->Width(), working->Height());
    if (covered >= size || covered >= std::max(inFile.width(), inFile.height()))
        return;
    // Only the selected row's own picture is opened again, and only while its file is still there.
    const int row = ListBox1->ListIndex();
    if (row < 0 || readRow(*ListBox1, row) != workingRow_ || !fw::FolderItem::fromPath(workingRow_.path)->Exists())
        return;
    if (const fw::PicturePtr picture = opened_.open(workingRow_.path, size))
        Module1::bgPix = Module1::applyQuarterTurns(picture, workingRow_.quarterTurns());
}

bool Window1Class::ListBox1_DragReorderRows(int /*newPosition*/, int /*parentRow*/)
{
    return false; // the list moves the rows itself
}

void Window1Class::ListBox1_DoubleClick()
{
    const int row = ListBox1->ListIndex();
    if (row < 0)
        return;
    fw::OpenDialogRequest request;
    PictureRow value = readRow(*ListBox1, row);
    request.title = QStringLiteral("Please, locate the file:  ") + value.name;
    request.initialFolder = fw::SpecialFolder::Documents()->NativePath();
    const std::optional<QString> chosen = fw::dialogs().openFile(request);
    if (!chosen)
        return;
    const fw::FolderItemPtr file = fw::FolderItem::fromPath(*chosen);
    if (!fw::Picture::opensAsPicture(file->NativePath())) {
        fw::Beep();
        return;
    }
    // The row points at the chosen file and is no longer missing; its turns stay.
    value.name = file->Name();
    value.description = nameAsMarkup(stripExtension(file->Name()));
    value.path = file->NativePath();
    value.missing = false;
    writeRow(*ListBox1, row, value);
}

void Window1Class::delBtn_Action()
{
    const int selected = ListBox1->SelCount();
    QString question;
    if (selected == 1) {
        question = QStringLiteral("Remove image\r\rDo you want to remove, from the list, the image \u00AB")
            + readRow(*ListBox1, ListBox1->ListIndex()).name + QStringLiteral("\u00BB?");
    } else {
        question = QStringLiteral("Remove images\r\rDo you want to remove, from the list, all the ")
            + fw::numberText(selected) + QStringLiteral(" selected images?");
    }
    if (fw::MsgBox(question, fw::MessageButton::YesNo | fw::MessageButton::QuestionIcon, QString())
        == fw::MessageAnswer::Yes) {
        ChangeHeld held(ListBox1);
        const std::vector<int> rows = ListBox1->selectedRows();
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) // the last first: no row still to go shifts
            ListBox1->RemoveRow(*row);
    }
    const int rows = ListBox1->ListCount();
    if (rows == 0) {
        picCounter->setText(QStringLiteral("No files..."));
        galleryTitle->setText(QStringLiteral("Untitled photo gallery"));
    } else if (rows == 1) {
        picCounter->setText(QStringLiteral("1 file"));
    } else {
        picCounter->setText(fw::numberText(rows) + QStringLiteral(" files"));
    }
    if (rows == 0)
        ListBox1_Change(); // the rows went while the handler was held: it shows the emptied list once
    else
        selectRow(0);
}

void Window1Class::rotateBtn_Action()
{
    const std::vector<int> rows = ListBox1->selectedRows();
    // The reselection below builds the working picture again from the file's picture with the rows'
    // new turns (kept from the selection, so the file is not decoded again) and shows its preview.
    // Where it shows nothing new (the file is missing), the preview shown is turned instead, a quarter
    // turn for each selected row; turning it beforehand would be work the new preview throws away.
    const fw::PicturePtr shown = Canvas1->Backdrop();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        PictureRow value = readRow(*ListBox1, *row);
        const qint64 turns = value.quarterTurns();
        value.turns = turns >= 3 ? QStringLiteral("0") : fw::numberText(turns + 1);
        writeRow(*ListBox1, *row, value);
    }
    const int row = ListBox1->ListIndex();
    const auto turnShown = [&] {
        Module1::bgPix = Module1::applyQuarterTurns(shown, static_cast<qint64>(rows.size()));
        Canvas1->setBackdrop(FSResizePic::ResizePic(Module1::bgPix, 600, 600));
    };
    const bool turnsShown = shown && !rows.empty();
    if (turnsShown && row < 0) // no row to select: the turned preview stays the working picture
        turnShown();
    selectRow(row);
    if (turnsShown && row >= 0 && Canvas1->Backdrop() == shown) {
        // The selection left the working picture empty: only the preview is turned.
        turnShown();
        Module1::bgPix.reset();
    }
}

namespace {
bool storesDescription(const QString& key)
{
    return key == QStringLiteral("\r") || key == QString(QChar(3));
}
} // namespace

void Window1Class::saveBtn_Action()
{
    const int row = ListBox1->ListIndex();
    if (row < 0)
        return;
    PictureRow value = readRow(*ListBox1, row);
    value.description = imageDescription->Text();
    writeRow(*ListBox1, row, value);
    selectRow(row < ListBox1->ListCount() - 1 ? row + 1 : 0);
}

bool Window1Class::imageDescription_KeyDown(const QString& key)
{
    if (storesDescription(key))
        saveBtn_Action();
    return false;
}

void Window1Class::imageDescription_TextChange()
{
    saveBtn->setEnabled(!imageDescription->Text().isEmpty());
}

bool Window1Class::galleryTitle_KeyDown(const QString& /*key*/)
{
    return false;
}
