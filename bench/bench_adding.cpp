// Adding a dropped folder of camera-like 24-megapixel JPEG files, side by side with decoding them all
// fully on one core. Usage: bench_adding [number of files, default 100]
#include "app/startup.h"
#include "bench_support.h"
#include "framework/picture.h"
#include "picturelist/window1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    // The temporary folder is deleted when home goes out of scope at the end of main; it is given
    // to useHome before the QApplication is built.
    QTemporaryDir home;
    useHome(home.path());
    QApplication application(argc, argv);
    // atoi answers 0 for text, so an unparsable or zero count becomes 1 through std::max; no
    // argument gives 100.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;

    const QString folder = home.filePath(QStringLiteral("photos"));
    QDir().mkpath(folder);
    const QString model = home.filePath(QStringLiteral("model.jpg"));
    if (!writeCameraJpeg(photoLike(6000, 4000), model))
        return 1;
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        // Names are padded to four digits, so photo_0007 sorts before photo_0010 by name.
        paths << QStringLiteral("%1/photo_%2.jpg").arg(folder).arg(i, 4, 10, QLatin1Char('0'));
        if (!QFile::copy(model, paths.back()))
            return 1;
    }
    std::printf("%d camera-like 6000x4000 JPEG files of %.1f MB\n", count, QFile(model).size() / 1e6);

    QElapsedTimer timer;
    timer.start();
    int decoded = 0;
    // The files are decoded one after another on this thread, giving the one-core time that the
    // adding time is divided by below.
    for (const QString& path : paths)
        decoded += fw::Picture::open(path) ? 1 : 0;
    const double decodeMs = msSince(timer);
    std::printf("full decode of every file on one core: %.0f ms (%.0f ms a file)\n", decodeMs, decodeMs / count);

    startPictavo();
    timer.restart();
    // Only this call is timed; the rows it makes are checked afterwards through ListCount.
    Window1->dropPaths({folder});
    const double addMs = msSince(timer);
    std::printf("adding the dropped folder (rows, sheet, first row selected): %.0f ms, %d rows\n", addMs,
                Window1->ListBox1->ListCount());
    std::printf("adding costs %.3f of the full decode (target: at most 0.1)\n", addMs / decodeMs);
    // Exit 0 needs every file decoded and one row per file.
    return decoded == count && Window1->ListBox1->ListCount() == count ? 0 : 1;
}
