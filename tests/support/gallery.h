#pragma once

#include "support/fixtures.h"

#include <QString>
#include <QStringList>

namespace testing_support {

// A gallery made as a user makes one in the main window.
struct GalleryRequest {
    QString pictures;           // a folder of pictures, dropped on the main window
    QString gallery;            // the answer to the folder chooser
    QString title;              // typed into the gallery title
    QStringList descriptions;   // typed for the first rows, one after the other, each stored with Update
    int turnedRow = -1;         // a row turned once with Rotate, or -1
};

// What the run left behind: the paths that were handed to the default application, and the texts of the
// message boxes it showed.
struct GalleryResult {
    QStringList launched;
    QStringList messages;
};

// Landscape pictures of 640 x 480 in distinct colours, "a.jpg", "b.jpg", ..., in a new folder `name`.
QString writePictureFolder(const TempFolder& dir, const QString& name, int count);

// Starts the application when needed, opens a fresh main window, drops the pictures on it, types the title
// and the descriptions, turns the row, answers the folder chooser and presses "Save the web Gallery...".
GalleryResult makeGallery(const GalleryRequest& request);

// Every value of an href or src attribute in the page, in order (quoted with " or ').
QStringList linksOf(const QString& html);
// The page that the page's refresh line leads to, or empty text when it has none.
QString refreshTargetOf(const QString& html);

QString readText(const QString& path);

} // namespace testing_support
