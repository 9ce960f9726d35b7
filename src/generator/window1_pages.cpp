#include "app/app.h"
#include "framework/errors.h"
#include "framework/textstream.h"
#include "generator/pages.h"
#include "picturelist/picturerow.h"
#include "picturelist/window1.h"

// The gallery's pages: the index page, one page per slide and the style sheet. Each step finds the gallery
// folder through the label that the folder step filled, and writes every file whole: a file that cannot be
// written keeps its earlier content.

namespace {

fw::FolderItemPtr galleryFolder(const Window1Class& window)
{
    const fw::FolderItemPtr folder = fw::FolderItem::fromPath(window.mainFolderFullPath->Text());
    if (!folder->Directory())
        throw fw::IOError(QStringLiteral("The gallery folder \"%1\" could not be found.").arg(folder->NativePath()));
    return folder;
}

void writeFile(const fw::FolderItemPtr& file, const QString& text)
{
    // A link at the page's path is replaced by the page, never written through.
    const auto stream = fw::TextOutputStream::Create(file, fw::AtTarget::ReplaceLink);
    stream->Write(text);
    stream->Close();
}

QStringList descriptions(const fw::ListBox& list)
{
    QStringList texts;
    for (const PictureRow& row : readRows(list))
        texts << row.description;
    return texts;
}

} // namespace

void Window1Class::makeIndex()
{
    // A gallery shorter than one table row lowers thumbnails per row to its length, for good.
    App->thumbsPerLine = GalleryPages::loweredThumbsPerLine(App->thumbsPerLine, ListBox1->ListCount());
    const fw::FolderItemPtr folder = galleryFolder(*this);
    App->opf = folder->Child(QStringLiteral("index.html"));
    writeFile(App->opf, GalleryPages::indexPage(galleryTitle->Text(), descriptions(*ListBox1), *App));
}

void Window1Class::makePages()
{
    const fw::FolderItemPtr pages = galleryFolder(*this)->Child(QStringLiteral("pages"));
    pages->CreateAsFolder();
    const QStringList texts = descriptions(*ListBox1);
    const qint64 rows = texts.size();
    for (qint64 row = 0; row < rows; ++row)
        writeFile(pages->Child(GalleryPages::pictureName(row) + QStringLiteral(".html")),
                  GalleryPages::slidePage(galleryTitle->Text(), texts.at(row), row, rows, picturesFolder->Text(),
                                          *App));
}

void Window1Class::makeStyles()
{
    const fw::FolderItemPtr sheet = galleryFolder(*this)->Child(QStringLiteral("styles.css"));
    writeFile(sheet, GalleryPages::styleSheet(*App, Slider2->Value(), Slider1->Value()));
}
