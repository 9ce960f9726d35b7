// Adding pictures to the list: drops of folders and files on the main window, and the methods the
// gallery list documents use for items handed over by the system.

#include "app/app.h"
#include "framework/folderitem.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "framework/usercancel.h"
#include "picturelist/picturetests.h"
#include "picturelist/window1.h"
#include "windows/progwin.h"

#include <algorithm>

namespace {

QString progressText(qint64 item, qint64 total)
{
    return QStringLiteral("Checking ") + fw::numberText(item) + QStringLiteral(" of ") + fw::numberText(total)
        + QStringLiteral(" files, please wait...");
}

} // namespace

// The name without its picture extension, as the description proposed for a new row. Only the text
// after the last full stop counts, and only the known extensions go; they are compared ignoring case,
// so a camera's IMG_0001.JPG gives IMG_0001 as img_0001.jpg does. "png" is not among them.
QString Window1Class::stripExtension(const QString& name) const
{
    static const QStringList known = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("tif"),
                                      QStringLiteral("tiff"), QStringLiteral("pct"), QStringLiteral("psd"),
                                      QStringLiteral("gif")};
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return name;
    if (!known.contains(name.mid(dot + 1), Qt::CaseInsensitive))
        return name;
    return name.left(dot);
}

void Window1Class::Event_DropObject(fw::DragItem& item, int /*action*/)
{
    const fw::FolderItemPtr first = item.FolderItem();
    if (!first)
        return; // the framework hands over only drops with at least one local file
    {
        fw::BusyScope busy;
        ProgWinCloser closeSheet;
        if (first->Directory()) {
            progWin->ShowWithin(this);
            progWin->ProgressBar1->setVisible(true);
            progWin->Refresh(true);
            const int n = first->Count();
            progWin->ProgressBar1->setMaximum(n);
            progWin->ProgressBar1->Refresh(true);
            addFolder(first, n);
            // addFolder has just selected row 0 and built its picture.
            ListBox1->setListIndex(0);
        } else {
            addDroppedFiles(item);
        }
        somethingAdded();
    }
    if (ListBox1->ListCount() > 0)
        Slider1->setValue(fw::toInt(App->lastSizeImage));
}

// The files of a drop, each examined in the drag's order; the sheet shows its bar (a drop of files is
// counted like a folder's items).
void Window1Class::addDroppedFiles(fw::DragItem& item)
{
    const int last = count(item);
    const int total = last + 1;
    progWin->ProgressBar1->setVisible(true);
    progWin->ProgressBar1->setMaximum(total);
    PictureTestsAhead tests(imgs);
    int found = 0;
    int lastAdded = -1; // the last row this drop added
    for (int i = 0; i <= last; ++i) {
        const fw::FolderItemPtr file = fw::FolderItem::fromPath(imgs.at(i));
        if (!file->Exists())
            continue;
        ++found;
        const bool isPicture = tests.opensAsPicture(i);
        progWin->ProgressBar1->setValue(found);
        progWin->StaticText1->setText(progressText(i + 1, total));
        progWin->ProgressBar1->Refresh(true);
        if (fw::UserCancelled())
            break;
        if (isPicture)
            lastAdded = appendRow(*ListBox1, newRow(*file));
    }
    if (lastAdded >= 0)
        selectRow(lastAdded);
}

PictureRow Window1Class::newRow(const fw::FolderItem& file) const
{
    return {file.Name(), nameAsMarkup(stripExtension(file.Name())), file.NativePath(), {}, false};
}

void Window1Class::addFolder(const fw::FolderItemPtr& folder, int n)
{
    fw::BusyScope busy;
    const int items = std::min(n, folder->Count());
    std::vector<fw::FolderItemPtr> entries;
    QStringList paths;
    for (int k = 1; k <= items; ++k) {
        entries.push_back(folder->Item(k));
        paths << entries.back()->NativePath();
    }
    PictureTestsAhead tests(paths);
    for (int k = 1; k <= items; ++k) {
        if (fw::UserCancelled())
            break;
        const fw::FolderItem& item = *entries[static_cast<size_t>(k - 1)];
        // Only whether it opens matters here: the picture itself is not kept.
        const bool isPicture = tests.opensAsPicture(k - 1);
        progWin->ProgressBar1->setMaximum(n);
        progWin->ProgressBar1->setValue(k);
        progWin->StaticText1->setText(progressText(k, n));
        progWin->ProgressBar1->Refresh(true);
        progWin->Refresh(true);
        if (isPicture)
            appendRow(*ListBox1, newRow(item));
    }
    selectRow(0);
    somethingAdded();
}

void Window1Class::addFiles(const fw::FolderItemPtr& file)
{
    if (!fw::Picture::opensAsPicture(file->NativePath()))
        return;
    PictureRow row = newRow(*file);
    row.description = nameAsMarkup(file->Name());
    selectRow(appendRow(*ListBox1, row));
}

void Window1Class::somethingAdded()
{
    const int rows = ListBox1->ListCount();
    picCounter->setText(rows == 1 ? QStringLiteral("1 file") : fw::numberText(rows) + QStringLiteral(" files"));
}

int Window1Class::count(fw::DragItem& item)
{
    imgs.clear();
    do {
        if (const fw::FolderItemPtr file = item.FolderItem())
            imgs << file->NativePath();
    } while (item.NextItem());
    return static_cast<int>(imgs.size()) - 1;
}
