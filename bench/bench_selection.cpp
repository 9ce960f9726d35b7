// Times selecting a picture list row of a 24-megapixel JPEG (the working picture is built from the
// file and the preview shown), with and without a quarter turn, and the Rotate command.
#include "app/startup.h"
#include "photo_like.h"
#include "picturelist/window1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

template <class F>
void measure(const char* what, F&& step, int runs = 7)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-46s best %7.1f ms, median %7.1f ms\n", what, times.front(), times[times.size() / 2]);
}

} // namespace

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

    measure("select a 6000x4000 JPEG row", [] { Window1->selectRow(0); });
    Window1->ListBox1->setCell(0, 3, QStringLiteral("1"));
    measure("select it with one quarter turn", [] { Window1->selectRow(0); });
    measure("Rotate", [] { Window1->rotateBtn_Action(); });
    return 0;
}
