// Times selecting a picture list row of a camera-like 24-megapixel JPEG (the working picture is built
// from the file and the preview shown) with a quarter turn, the next row after Return (opened ahead
// while the user looked at the row before), and the Rotate command; prints the peak memory.
#include "app/app.h"
#include "app/startup.h"
#include "bench_support.h"
#include "picturelist/window1.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Selects rows that were never opened before, one per run, with the row ahead left to finish first.
Figures coldSelections(int& next, bool turned)
{
    return measured(5, [&] {
        const int row = next;
        next += 2; // the row after this one is opened ahead: the next run skips it
        if (turned)
            Window1->ListBox1->setCell(row, 3, QStringLiteral("1"));
        QThreadPool::globalInstance()->waitForDone();
        QElapsedTimer timer;
        timer.start();
        Window1->selectRow(row);
        return msSince(timer);
    });
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    useHome(home.path());
    QApplication application(argc, argv);

    constexpr int files = 64;
    const QString model = home.filePath(QStringLiteral("photo.jpg"));
    if (!writeCameraJpeg(photoLike(6000, 4000), model))
        return 1;
    std::printf("camera-like 6000x4000 JPEG of %.1f MB\n", QFile(model).size() / 1e6);
    QStringList paths;
    for (int i = 0; i < files; ++i) {
        paths << home.filePath(QStringLiteral("photo%1.jpg").arg(i));
        if (!QFile::copy(model, paths.back()))
            return 1;
    }

    startPictavo();
    Window1->dropPaths(paths);
    if (Window1->ListBox1->ListCount() != files)
        return 1;
    QThreadPool::globalInstance()->waitForDone();
    resetPeakKiB(); // the photo's writing is no part of the figures

    int next = 0;
    for (const int slide : {380, 1280, 2400}) {
        Window1->Slider1->setValue(slide);
        std::printf("slide size %d:\n", slide);
        print("  select a row never opened, with a quarter turn", coldSelections(next, true));
        print("  next row after Return, opened ahead", measured(5, [&] {
                  const int row = next;
                  next += 2;
                  Window1->selectRow(row);
                  QThreadPool::globalInstance()->waitForDone(); // the user looks at the row
                  QElapsedTimer timer;
                  timer.start();
                  Window1->imageDescription_KeyDown(QStringLiteral("\r"));
                  return msSince(timer);
              }));
        print("  Rotate", timed(5, [] { Window1->rotateBtn_Action(); }));
    }
    std::printf("peak RSS %ld KiB, now %ld KiB\n", statusKiB("VmHWM:"), statusKiB("VmRSS:"));
    return 0;
}
