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
    if (selectionRuns == before)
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
        const fw::FolderItemPtr file = fw::FolderItem::fromPath(ListBox1->Cell(row, 2));
        if (file->Exists()) {
            const fw::PicturePtr picture = fw::Picture::open(file->NativePath(), maxSlideSize);
            if (picture) {
                originalPicture = picture;
                Module1::bgPix = picture;
                const int size = Slider1->Value();
                newPicture = FSResizePic::ResizePic(originalPicture, size, size);
                Canvas1->setBackdrop(newPicture);
                origSize->setText(QStringLiteral("Original file sIze: ") + fw::numberText(picture->fileSize().width())
                                  + QStringLiteral(" x ") + fw::numberText(picture->fileSize().height())
                                  + QStringLiteral(" "));
                const qint64 turns = fw::toInt64(ListBox1->Cell(row, 3));
                if (turns > 0) {
                    Module1::bgPix = Module1::applyQuarterTurns(Module1::bgPix, turns);
                    const int now = Slider1->Value();
                    Canvas1->setBackdrop(FSResizePic::ResizePic(Module1::bgPix, now, now));
                }
            } else {
                // The file is there but is no picture (or a damaged one): the placeholder stands in.
                showPlaceholder();
                origSize->setText({});
            }
            imageDescription->setText(ListBox1->Cell(row, 1));
            saveBtn->setEnabled(true);
            Slider1->setEnabled(true);
            imgWidth->setEnabled(true);
            delBtn->setEnabled(true);
            rotateBtn->setEnabled(true);
        }
    }
    makeBtn->setEnabled(ListBox1->ListCount() > 0);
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
    request.title = QStringLiteral("Please, locate the file:  ") + ListBox1->Cell(row, 0);
    request.initialFolder = fw::SpecialFolder::Documents()->NativePath();
    const std::optional<QString> chosen = fw::dialogs().openFile(request);
    if (!chosen)
        return;
    const fw::FolderItemPtr file = fw::FolderItem::fromPath(*chosen);
    if (!fw::Picture::opensAsPicture(file->NativePath())) {
        fw::Beep();
        return;
    }
    ListBox1->setCell(row, 0, file->Name());
    ListBox1->setCell(row, 1, stripExtension(file->Name()));
    ListBox1->setCell(row, 2, file->NativePath());
    for (int cell = 0; cell <= 3; ++cell)
        ListBox1->setCellItalic(row, cell, false);
}

void Window1Class::delBtn_Action()
{
    const int selected = ListBox1->SelCount();
    QString question;
    if (selected == 1) {
        question = QStringLiteral("Remove image\r\rDo you want to remove, from the list, the image \u00AB")
            + ListBox1->Cell(ListBox1->ListIndex(), 0) + QStringLiteral("\u00BB?");
    } else {
        question = QStringLiteral("Remove images\r\rDo you want to remove, from the list, all the ")
            + fw::numberText(selected) + QStringLiteral(" selected images?");
    }
    if (fw::MsgBox(question, 36, QString()) == 6) {
        ChangeHeld held(ListBox1);
        for (int row = ListBox1->ListCount() - 1; row >= 0; --row)
            if (ListBox1->Selected(row))
                ListBox1->RemoveRow(row);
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
    selectRow(0);
}

void Window1Class::rotateBtn_Action()
{
    for (int row = ListBox1->ListCount() - 1; row >= 0; --row) {
        if (!ListBox1->Selected(row))
            continue;
        // The shown preview is turned at once, for the look; the reselection below builds the working
        // picture again from the file with the row's new turns.
        if (const fw::PicturePtr shown = Canvas1->Backdrop()) {
            Module1::bgPix = Module1::rotate90cw4(shown);
            Canvas1->setBackdrop(FSResizePic::ResizePic(Module1::bgPix, 600, 600));
        }
        const qint64 turns = fw::toInt64(ListBox1->Cell(row, 3));
        ListBox1->setCell(row, 3, turns >= 3 ? QStringLiteral("0") : fw::numberText(turns + 1));
    }
    selectRow(ListBox1->ListIndex());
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
    ListBox1->setCell(row, 1, imageDescription->Text());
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
