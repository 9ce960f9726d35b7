// Times selecting a picture list row of a 24-megapixel JPEG (the working picture is built from the
// file and the preview shown), with and without a quarter turn, and the Rotate command.
#include "app/startup.h"
#include "bench_support.h"
#include "picturelist/window1.h"

#include <QApplication>
#include <QImageWriter>
#include <QTemporaryDir>
#include <cstdio>


int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    const QString path = home.filePath(QStringLiteral("photo.jpg"));
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    if (!writer.write(photoLike(6000, 4000)))
        return 1;

    startPictavo();
    Window1->dropPaths({path});
    Window1->ListBox1->setListIndex(-1);
    if (Window1->ListBox1->ListCount() != 1)
        return 1;

    print("select a 6000x4000 JPEG row", timed(7, [] { Window1->selectRow(0); }));
    Window1->ListBox1->setCell(0, 3, QStringLiteral("1"));
    print("select it with one quarter turn", timed(7, [] { Window1->selectRow(0); }));
    print("Rotate", timed(7, [] { Window1->rotateBtn_Action(); }));
    return 0;
}
